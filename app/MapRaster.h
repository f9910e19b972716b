#pragma once
// A small software canvas for pictures drawn without a GPU: filled rectangles, circles, thick
// lines and text from the game's font, blended over an RGBA image. Coordinates are pixels with
// y down; shapes are clipped to the canvas, edges anti-aliased.
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/FontAtlas.h"
#include "engine/render/Image.h"
#include "kit/sketch/TrackSketch.h"

namespace App {

using Zelmaron::Sketch::Rgb;

class MapRaster {
public:
    MapRaster(int width, int height, const glm::vec4& background, const Engine::Render::FontAtlas& font);

    int Width() const { return image_.width; }
    int Height() const { return image_.height; }
    const Engine::Render::Image& Picture() const { return image_; }

    // Limits every later shape to the rectangle (the whole canvas by default).
    void Clip(glm::vec2 min, glm::vec2 max);
    void Unclip();

    void FillRect(glm::vec2 min, glm::vec2 max, const glm::vec4& color);
    void StrokeRect(glm::vec2 min, glm::vec2 max, float width, const glm::vec4& color);
    void FillCircle(glm::vec2 centre, float radius, const glm::vec4& color);
    void Line(glm::vec2 a, glm::vec2 b, float width, const glm::vec4& color);
    void Polyline(const std::vector<glm::vec2>& points, float width, const glm::vec4& color);

    // Text of `size` pixels per em, its line block centred vertically on `at.y`; `align` -1 starts
    // at `at.x`, 0 centres on it, 1 ends there. An outline of `outline` pixels when above 0.
    void Text(std::string_view utf8, glm::vec2 at, float size, int align, const glm::vec4& color,
              float outline = 0.0f, const glm::vec4& outlineColor = {0, 0, 0, 1});
    // Width in pixels of `utf8` at `size`.
    float TextWidth(std::string_view utf8, float size) const { return font_.Measure(utf8) * size; }

private:
    void Blend(int x, int y, const glm::vec4& color, float coverage);
    float SampleField(glm::vec2 uv) const;

    Engine::Render::Image image_;
    const Engine::Render::FontAtlas& font_;
    glm::ivec2 clipMin_{0, 0};
    glm::ivec2 clipMax_{0, 0};  // exclusive
    std::vector<Engine::Render::GlyphQuad> quads_;
};

}  // namespace App
