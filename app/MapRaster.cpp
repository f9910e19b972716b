/*
 * Draws anti-aliased shapes and text into an RGBA image in memory. Shapes and glyphs work out how
 * much of each pixel they cover and pass that to Blend(), which mixes the colour over what is
 * already there. Loops are cut to the current clip rectangle, which Clip() keeps within the
 * picture, so drawing outside it costs little and changes nothing. Coordinates are in pixels with
 * y downwards, and a pixel's centre lies at +0.5.
 */
#include "app/MapRaster.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace App {

namespace {

// The part of the pixel span [p, p + 1] inside [lo, hi].
float Overlap(float p, float lo, float hi) { return std::clamp(std::min(p + 1.0f, hi) - std::max(p, lo), 0.0f, 1.0f); }

// Projects the point onto the line and clamps to the ends, so past an end the distance is to that
// end point. This gives Line() round ends. A segment without length has t = 0 and acts as a point
// instead of dividing by zero.
float DistanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    const float t = length2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + t * ab));
}

}  // namespace

MapRaster::MapRaster(int width, int height, const glm::vec4& background, const Engine::Render::FontAtlas& font)
    : font_(font) {
    image_.width = width;
    image_.height = height;
    // Widened to size_t before multiplying, so a large picture can't overflow int.
    image_.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t i = 0; i < image_.rgba.size(); i += 4) {
        // No clamp here: the background's channels must lie in 0 to 1.
        for (int c = 0; c < 4; ++c) image_.rgba[i + static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(std::lround(background[c] * 255.0f));
    }
    // After the size is set, because the full clip rectangle is taken from it. Until then nothing
    // can be drawn.
    Unclip();
}

// Rounds outwards to whole pixels: 10.4 to 20.2 becomes 10 to 21. Replaces the previous rectangle.
// If min ends up at or beyond max, the rectangle is empty and nothing is drawn.
void MapRaster::Clip(glm::vec2 min, glm::vec2 max) {
    clipMin_ = glm::clamp(glm::ivec2(glm::floor(min)), glm::ivec2(0), glm::ivec2(image_.width, image_.height));
    clipMax_ = glm::clamp(glm::ivec2(glm::ceil(max)), glm::ivec2(0), glm::ivec2(image_.width, image_.height));
}

void MapRaster::Unclip() {
    clipMin_ = {0, 0};
    clipMax_ = {image_.width, image_.height};
}

void MapRaster::Blend(int x, int y, const glm::vec4& color, float coverage) {
    // The maximum is exclusive. Since the rectangle lies within the picture, this check also keeps
    // the index below in bounds.
    if (x < clipMin_.x || y < clipMin_.y || x >= clipMax_.x || y >= clipMax_.y) return;
    // Coverage scales the colour's alpha: opaque white at coverage 0.5 over black gives 127.5,
    // stored as 128.
    const float a = color.a * coverage;
    if (a <= 0.0f) return;
    std::uint8_t* p = &image_.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image_.width) + static_cast<std::size_t>(x)) * 4];
    for (int c = 0; c < 3; ++c) {
        const float mixed = static_cast<float>(p[c]) * (1.0f - a) + color[c] * 255.0f * a;
        p[c] = static_cast<std::uint8_t>(std::clamp(std::lround(mixed), 0L, 255L));
    }
    // Alpha moves towards 255, so a pixel that is already opaque stays so.
    p[3] = static_cast<std::uint8_t>(std::clamp(std::lround(static_cast<float>(p[3]) * (1.0f - a) + 255.0f * a), 0L, 255L));
}

// Takes the corners in either order. Edges between pixels are covered in part: x from 10.25 to
// 12.5 gives 0.75, 1 and 0.5 for pixels 10 to 12.
void MapRaster::FillRect(glm::vec2 min, glm::vec2 max, const glm::vec4& color) {
    const glm::vec2 lo = glm::min(min, max), hi = glm::max(min, max);
    const int x0 = std::max(clipMin_.x, static_cast<int>(std::floor(lo.x)));
    const int x1 = std::min(clipMax_.x, static_cast<int>(std::ceil(hi.x)));
    const int y0 = std::max(clipMin_.y, static_cast<int>(std::floor(lo.y)));
    const int y1 = std::min(clipMax_.y, static_cast<int>(std::ceil(hi.y)));
    for (int y = y0; y < y1; ++y) {
        const float cy = Overlap(static_cast<float>(y), lo.y, hi.y);
        for (int x = x0; x < x1; ++x) Blend(x, y, color, cy * Overlap(static_cast<float>(x), lo.x, hi.x));
    }
}

void MapRaster::StrokeRect(glm::vec2 min, glm::vec2 max, float width, const glm::vec4& color) {
    const glm::vec2 lo = glm::min(min, max), hi = glm::max(min, max);
    FillRect(lo, {hi.x, lo.y + width}, color);
    FillRect({lo.x, hi.y - width}, hi, color);
    // The upright sides leave out the rows of the top and bottom strips, so a translucent colour
    // isn't blended twice at the corners. The stroke lies inside the rectangle.
    FillRect({lo.x, lo.y + width}, {lo.x + width, hi.y - width}, color);
    FillRect({hi.x - width, lo.y + width}, {hi.x, hi.y - width}, color);
}

void MapRaster::FillCircle(glm::vec2 centre, float radius, const glm::vec4& color) {
    const int x0 = std::max(clipMin_.x, static_cast<int>(std::floor(centre.x - radius - 1.0f)));
    const int x1 = std::min(clipMax_.x, static_cast<int>(std::ceil(centre.x + radius + 1.0f)));
    const int y0 = std::max(clipMin_.y, static_cast<int>(std::floor(centre.y - radius - 1.0f)));
    const int y1 = std::min(clipMax_.y, static_cast<int>(std::ceil(centre.y + radius + 1.0f)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float d = glm::length(glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - centre);
            Blend(x, y, color, std::clamp(radius - d + 0.5f, 0.0f, 1.0f));
        }
    }
}

void MapRaster::Line(glm::vec2 a, glm::vec2 b, float width, const glm::vec4& color) {
    // Half the width plus a pixel for the soft edge.
    const float reach = width * 0.5f + 1.0f;
    const int x0 = std::max(clipMin_.x, static_cast<int>(std::floor(std::min(a.x, b.x) - reach)));
    const int x1 = std::min(clipMax_.x, static_cast<int>(std::ceil(std::max(a.x, b.x) + reach)));
    const int y0 = std::max(clipMin_.y, static_cast<int>(std::floor(std::min(a.y, b.y) - reach)));
    const int y1 = std::min(clipMax_.y, static_cast<int>(std::ceil(std::max(a.y, b.y) + reach)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float d = DistanceToSegment({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}, a, b);
            Blend(x, y, color, std::clamp(width * 0.5f - d + 0.5f, 0.0f, 1.0f));
        }
    }
}

void MapRaster::Polyline(const std::vector<glm::vec2>& points, float width, const glm::vec4& color) {
    // Starts at 1, so an empty list or a single point draws nothing. The round ends of
    // neighbouring segments overlap and fill the joint.
    for (std::size_t i = 1; i < points.size(); ++i) Line(points[i - 1], points[i], width, color);
}

// Blends the four nearest texels of the font's distance field, giving 0 to 1. Texel centres lie at
// half positions, hence the -0.5: in a field 4 wide, u = 0.5 gives 1.5, halfway between texels 1
// and 2. Neighbours beyond the border repeat the edge texel.
float MapRaster::SampleField(glm::vec2 uv) const {
    const int w = font_.Width(), h = font_.Height();
    const glm::vec2 p = uv * glm::vec2(w, h) - 0.5f;
    const int x = static_cast<int>(std::floor(p.x)), y = static_cast<int>(std::floor(p.y));
    const float fx = p.x - static_cast<float>(x), fy = p.y - static_cast<float>(y);
    const auto& field = font_.Pixels();
    const auto at = [&](int px, int py) {
        px = std::clamp(px, 0, w - 1);
        py = std::clamp(py, 0, h - 1);
        return static_cast<float>(field[static_cast<std::size_t>(py) * static_cast<std::size_t>(w) + static_cast<std::size_t>(px)]) / 255.0f;
    };
    const float top = at(x, y) * (1.0f - fx) + at(x + 1, y) * fx;
    const float bottom = at(x, y + 1) * (1.0f - fx) + at(x + 1, y + 1) * fx;
    return top * (1.0f - fy) + bottom * fy;
}

void MapRaster::Text(std::string_view utf8, glm::vec2 at, float size, int align, const glm::vec4& color, float outline,
                     const glm::vec4& outlineColor) {
    // A member reused as working space, emptied so that glyphs of the last text aren't drawn
    // again.
    quads_.clear();
    font_.Layout(utf8, align, quads_);
    // The distance field's change per pixel at this size: the width of an anti-aliased edge.
    const float perPixel = font_.SdfPerUnit() / size;
    // Draws all glyphs with the field's threshold at `edge`; a lower threshold makes the letters
    // fatter. Dividing by perPixel keeps the edge one pixel soft at any size.
    const auto pass = [&](float edge, const glm::vec4& ink) {
        for (const auto& q : quads_) {
            const glm::vec2 min = at + q.min * size, max = at + q.max * size;
            const int x0 = std::max(clipMin_.x, static_cast<int>(std::floor(min.x)));
            const int x1 = std::min(clipMax_.x, static_cast<int>(std::ceil(max.x)));
            const int y0 = std::max(clipMin_.y, static_cast<int>(std::floor(min.y)));
            const int y1 = std::min(clipMax_.y, static_cast<int>(std::ceil(max.y)));
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    // Place of the pixel's centre within the quad, which picks the matching point
                    // between the glyph's texture corners.
                    const glm::vec2 t = (glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - min) / (max - min);
                    const float d = SampleField(glm::mix(q.uvMin, q.uvMax, t));
                    Blend(x, y, ink, std::clamp((d - edge) / perPixel + 0.5f, 0.0f, 1.0f));
                }
            }
        }
    };
    // The outline goes first, so the letters cover its inner part. With perPixel 0.1 an outline of
    // 2 pixels lowers the threshold from 0.5 to 0.3; the floor keeps it above zero for wide
    // outlines or small text.
    if (outline > 0.0f) pass(std::max(0.5f - outline * perPixel, 0.02f), outlineColor);
    pass(0.5f, color);
}

}  // namespace App
