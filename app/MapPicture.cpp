/*
 * Turns a collected level map into an image. LayOutMap first decides how many columns the track is
 * cut into and how large the picture is, and MapLayout::ToPixel then maps world points into a
 * given column. Painter draws the title, each column and the legend onto one raster, and relies on
 * the order of drawing for what covers what. A column draws the whole level and leaves it to the
 * clip rectangle to cut away what belongs to other columns. The same layout must serve both sizing
 * and drawing, or the marks land in the wrong place.
 */
#include "app/MapPicture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

#include <fmt/format.h>

#include "app/MapRaster.h"

namespace App {

namespace {

constexpr float kRulerStep = 5.0f;      // world z between ruler ticks; labels every second tick
// A multiple of the ruler's step, which LayOutMap needs so that rounding a column up to whole
// steps can't pass this limit.
constexpr float kMaxColumnLength = 60.0f;
constexpr float kMinHalfWidth = 3.0f;   // world x shown either side of the middle at least
constexpr float kMaxHalfWidth = 60.0f;
constexpr int kMaxColumns = 64;         // a picture of at most about 13,000 pixels across
constexpr float kMargin = 0.5f;         // world units around the level's extent
constexpr float kRulerWidth = 40.0f;    // pixels left of each column
constexpr float kColumnGap = 14.0f;
constexpr float kTitleHeight = 58.0f;
constexpr float kBottomMargin = 22.0f;
constexpr float kLegendWidth = 200.0f;
constexpr float kLabelSize = 13.0f;

constexpr glm::vec4 kPaper = Rgb(0xf4f1ea);
constexpr glm::vec4 kInk = Zelmaron::Sketch::kInk;
constexpr glm::vec4 kFaintInk = Rgb(0x26282e, 0.45f);
constexpr glm::vec4 kGap = Rgb(0x2b2f3a);
constexpr glm::vec4 kGrid = Rgb(0xffffff, 0.10f);
constexpr glm::vec4 kRoad = Rgb(0xd6cfbf);
constexpr glm::vec4 kSeparator = Rgb(0x6d4c41);
constexpr glm::vec4 kPath = Rgb(0x111111);
constexpr glm::vec4 kPathHalo = Rgb(0xffffff);
constexpr glm::vec4 kWin = Rgb(0x2e7d32);
constexpr glm::vec4 kLose = Rgb(0xc62828);
constexpr glm::vec4 kWhite = Zelmaron::Sketch::kWhite;
constexpr float kDotRing = 1.2f;  // pixels of a dot's ring

using Zelmaron::Sketch::Mark;
using Zelmaron::Sketch::Shape;

// Holds the map, layout and path by reference or pointer, so they must outlive it; DrawMap uses
// one only within a single call.
class Painter {
public:
    Painter(const LevelMap& map, const MapLayout& layout, const HeroPath* path, const Engine::Render::FontAtlas& font)
        : map_(map), layout_(layout), path_(path), raster_(layout.width, layout.height, kPaper, font) {}

    Engine::Render::Image Paint(const std::string& title) {
        raster_.Text(title, {12.0f, 20.0f}, 20.0f, -1, kInk);
        raster_.Text(Subtitle(), {12.0f, 44.0f}, 12.0f, -1, kFaintInk);
        for (int c = 0; c < layout_.columns; ++c) Column(c);
        Legend();
        return raster_.Picture();
    }

private:
    std::string Subtitle() const {
        // The stretch is the ratio of the two pixel scales: 22 over 9 shows as 2.4x.
        std::string text = fmt::format("z {:.0f} to {:.0f} in {} columns of {:.0f} (each repeats {:.1f} of the next), z up; x stretched {:.1f}x",
                                       layout_.zStart, layout_.zStart + layout_.columnLength * static_cast<float>(layout_.columns),
                                       layout_.columns, layout_.columnLength, MapLayout::kOverlap,
                                       MapLayout::kPixelsPerX / MapLayout::kPixelsPerZ);
        if (path_ && !path_->points.empty()) {
            const glm::vec2 end = path_->points.back();
            text += fmt::format(";  hero path: {} at z {:.1f}", path_->result, end.y);
        }
        return text;
    }

    // The pixel rectangle of a world area in column `c`, at least `least` pixels tall and
    // `leastWide` wide.
    std::pair<glm::vec2, glm::vec2> Rect(int c, glm::vec2 lo, glm::vec2 hi, float least = 0.0f, float leastWide = 0.0f) const {
        // World z runs up and pixel y runs down, so the area's high z gives the rectangle's top
        // and its low z the bottom.
        glm::vec2 min = layout_.ToPixel(c, {lo.x, hi.y});
        glm::vec2 max = layout_.ToPixel(c, {hi.x, lo.y});
        // Grows evenly about the middle, so a thin mark stays centred on its true place: 10 to 12
        // with a least size of 6 becomes 8 to 14.
        const auto grow = [](float& a, float& b, float size) {
            if (b - a >= size) return;
            const float middle = (a + b) * 0.5f;
            a = middle - size * 0.5f;
            b = middle + size * 0.5f;
        };
        grow(min.y, max.y, least);
        grow(min.x, max.x, leastWide);
        return {min, max};
    }
    // A square mark gets its least size across as well; others may be as narrow as their world
    // width makes them.
    std::pair<glm::vec2, glm::vec2> Rect(int c, const Mark& m) const { return Rect(c, m.min, m.max, m.least, m.square ? m.least : 0.0f); }

    // Diagonal strokes over the area, inside the rectangle `within`.
    void Hatch(glm::vec2 min, glm::vec2 max, const glm::vec4& color, glm::vec2 withinMin, glm::vec2 withinMax) {
        // Clips to the overlap of area and bounds, since the strokes start and end beyond the
        // area's sides. Afterwards the clip is set to the bounds, so the caller must pass the clip
        // it wants to go on with.
        raster_.Clip(glm::max(min, withinMin), glm::min(max, withinMax));
        // Strokes rise to the right at 45 degrees. Starting one height left of the area fills its
        // upper left corner too: 30 wide and 20 tall takes six strokes, from x -20 to 25 relative
        // to the left side.
        for (float x = min.x - (max.y - min.y); x < max.x; x += 9.0f) raster_.Line({x, max.y}, {x + (max.y - min.y), min.y}, 2.0f, color);
        raster_.Clip(withinMin, withinMax);
    }

    // Chevrons pointing ahead (up).
    void Chevrons(glm::vec2 min, glm::vec2 max) {
        // The arms scale with the width but stop at 14 pixels, so a wide mark doesn't get flat
        // chevrons.
        const float middle = (min.x + max.x) * 0.5f, half = std::min((max.x - min.x) * 0.3f, 14.0f);
        // Works up from the bottom, 10 pixels apart. The bound leaves room for the 6 pixel rise,
        // so a tip stays below the area's top; an area 10 pixels tall or less gets none.
        for (float y = max.y - 4.0f; y > min.y + 6.0f; y -= 10.0f) {
            raster_.Line({middle - half, y}, {middle, y - 6.0f}, 2.0f, kWhite);
            raster_.Line({middle, y - 6.0f}, {middle + half, y}, 2.0f, kWhite);
        }
    }

    void Dot(glm::vec2 at, const Mark& m) {
        // The edge is a larger disc under the fill, so only its rim shows. An edge with zero alpha
        // means no ring.
        if (m.edge.a > 0.0f) raster_.FillCircle(at, m.least + kDotRing, m.edge);
        raster_.FillCircle(at, m.least, m.fill);
    }

    // Draws one mark into column c. Dots and lines go through their points and return early; the
    // other shapes share the rectangle, edge and tag steps below. Hatching reads clipMin_ and
    // clipMax_, so Column has to set them first.
    void Draw(int c, const Mark& m) {
        switch (m.shape) {
            case Shape::Dots:
                for (glm::vec2 p : m.points) Dot(layout_.ToPixel(c, p), m);
                return;
            case Shape::Line: {
                std::vector<glm::vec2> line;
                for (glm::vec2 p : m.points) line.push_back(layout_.ToPixel(c, p));
                raster_.Polyline(line, m.least, m.fill);
                // Discs round off the two ends. A line mark needs at least one point, as front and
                // back are read unchecked.
                for (glm::vec2 end : {line.front(), line.back()}) raster_.FillCircle(end, m.least + 0.5f, m.fill);
                return;
            }
            default: break;
        }
        const auto [min, max] = Rect(c, m);
        if (m.shape == Shape::Hatch) {
            Hatch(min, max, m.fill, clipMin_, clipMax_);
        } else {
            raster_.FillRect(min, max, m.fill);
        }
        if (m.shape == Shape::Chevrons) Chevrons(min, max);
        if (m.edge.a > 0.0f) raster_.StrokeRect(min, max, m.square ? 1.5f : 1.0f, m.edge);
        // A tag only where it fits beside the mark's own drawing.
        if (!m.tag.empty() && max.x - min.x >= raster_.TextWidth(m.tag, 11.0f) + 8.0f && max.y - min.y >= 16.0f) {
            raster_.Text(m.tag, {min.x + 4.0f, max.y - 8.0f}, 11.0f, -1, kWhite, 2.0f, kInk);
        }
    }

    // Paints from the bottom up: gap colour, grid, road, marks with the separators among them,
    // path, labels and the path's end. The gap is simply the background left where no road area
    // covers it.
    void Column(int c) {
        const glm::vec2 top = layout_.firstColumn + glm::vec2(layout_.columnStride * static_cast<float>(c), 0.0f);
        clipMin_ = top;
        clipMax_ = top + glm::vec2(layout_.ColumnWidth(), layout_.ColumnHeight());
        // The ruler lies left of the column, so it is drawn before the clip is set to the column.
        Ruler(c, top);
        raster_.Clip(clipMin_, clipMax_);
        raster_.FillRect(clipMin_, clipMax_, kGap);
        const float z0 = layout_.zStart + layout_.columnLength * static_cast<float>(c);
        // Starts at the first multiple of 10 at or above the column's bottom, matching the ruler's
        // labelled ticks: from z -5 the lines are at 0, 10, 20 and so on.
        for (float z = std::ceil(z0 / (2.0f * kRulerStep)) * 2.0f * kRulerStep; z <= z0 + layout_.columnLength; z += 2.0f * kRulerStep) {
            const float y = layout_.ToPixel(c, {0.0f, z}).y;
            raster_.FillRect({clipMin_.x, y - 0.5f}, {clipMax_.x, y + 0.5f}, kGrid);
        }
        for (const MapArea& a : map_.road) {
            // Areas of other columns land above or below this one and are clipped. One that
            // crosses a border shows in both columns.
            const auto [min, max] = Rect(c, a.min, a.max);
            raster_.FillRect(min, max, kRoad);
        }
        bool separators = false;
        for (const Mark& m : map_.sketch.marks) {
            // Separators lie over the stations and zippers, under what stands on the road.
            if (!separators && m.layer > Zelmaron::Sketch::Layer::Zipper) Separators(c, separators);
            Draw(c, m);
        }
        // Draws them when no mark lay above the zippers; otherwise the flag makes this do nothing.
        Separators(c, separators);
        if (path_) Path(c);
        // Labels last: the path never hides what a gate does.
        for (const Mark& m : map_.sketch.marks) {
            if (m.label.empty()) continue;
            // The least size can be left out here, as growing a rectangle doesn't move its middle.
            const auto [min, max] = Rect(c, m.min, m.max);
            raster_.Text(m.label, (min + max) * 0.5f, kLabelSize, 0, kWhite, 2.2f, m.labelOutline);
        }
        // After the labels, so the outcome stays readable even where the run ended on a gate.
        if (path_) PathEnd(c);
        raster_.Unclip();
        // The frame lies one pixel outside the column, so the clip has to be lifted first.
        raster_.StrokeRect(clipMin_ - 1.0f, clipMax_ + 1.0f, 1.0f, kFaintInk);
    }

    void Separators(int c, bool& drawn) {
        if (drawn) return;
        drawn = true;
        for (const MapArea& a : map_.separators) {
            // At least 3 pixels wide, so a thin separator doesn't vanish.
            const auto [min, max] = Rect(c, a.min, a.max, 0.0f, 3.0f);
            raster_.FillRect(min, max, kSeparator);
        }
    }

    void Ruler(int c, glm::vec2 top) {
        const float z0 = layout_.zStart + layout_.columnLength * static_cast<float>(c);
        // The column length is a whole number of steps, so the division comes out even: 50 gives
        // 10 steps and 11 ticks. The overlaps at both ends get no ticks.
        const int ticks = static_cast<int>(std::lround(layout_.columnLength / kRulerStep));
        for (int i = 0; i <= ticks; ++i) {
            const float z = z0 + kRulerStep * static_cast<float>(i);
            const float y = layout_.ToPixel(c, {0.0f, z}).y;
            // Even multiples of the step are labelled: z 10 is step 2 and gets a number, z -5 is
            // step -1 and gets a short tick.
            const bool major = std::lround(z / kRulerStep) % 2 == 0;
            raster_.FillRect({top.x - (major ? 9.0f : 5.0f), y - 0.5f}, {top.x - 1.0f, y + 0.5f}, kInk);
            if (major) raster_.Text(fmt::format("{:.0f}", z), {top.x - 12.0f, y}, 11.0f, 1, kInk);
        }
    }

    void Path(int c) {
        if (path_->points.empty()) return;
        std::vector<glm::vec2> line;
        line.reserve(path_->points.size());
        // The whole path is converted for each column, so the line runs on through the overlap and
        // over the border without a break.
        for (glm::vec2 p : path_->points) line.push_back(layout_.ToPixel(c, p));
        // The wider light line goes under the dark one, so the path stands out on dark and light
        // ground alike.
        raster_.Polyline(line, 5.0f, kPathHalo);
        raster_.Polyline(line, 2.2f, kPath);
        raster_.FillCircle(line.front(), 4.0f, kPath);
    }

    void PathEnd(int c) {
        if (path_->points.empty()) return;
        const glm::vec2 end = layout_.ToPixel(c, path_->points.back());
        // A result other than win or lose, such as a run cut off at the time limit, gets the faint
        // colour and the word END.
        const glm::vec4 mark = path_->result == "win" ? kWin : path_->result == "lose" ? kLose : kFaintInk;
        raster_.FillCircle(end, 7.0f, kWhite);
        raster_.FillCircle(end, 5.5f, mark);
        const std::string word = path_->result == "win" ? "WIN" : path_->result == "lose" ? "LOSE" : "END";
        raster_.Text(word, end + glm::vec2(10.0f, 0.0f), 12.0f, -1, kWhite, 2.4f, mark);
    }

    void Swatch(glm::vec2 min, glm::vec2 max, const Mark& m) {
        switch (m.shape) {
            case Shape::Dots: Dot((min + max) * 0.5f, m); break;
            case Shape::Line: raster_.Line({(min.x + max.x) * 0.5f, max.y}, {(min.x + max.x) * 0.5f, min.y}, m.least, m.fill); break;
            // No column is being drawn here, so the bounds are the whole picture, which also
            // leaves the clip wide open for the entries that follow.
            case Shape::Hatch: Hatch(min, max, m.fill, {0.0f, 0.0f}, glm::vec2(layout_.width, layout_.height)); break;
            default:
                raster_.FillRect(min, max, m.fill);
                if (m.shape == Shape::Chevrons) Chevrons(min, max);
                break;
        }
    }

    // An entry for every kind of mark the level has, in drawing order, each drawn as on the map.
    void Legend() {
        const float x = static_cast<float>(layout_.width) - kLegendWidth + 12.0f;
        float y = layout_.firstColumn.y + 8.0f;
        raster_.Text("Legend", {x, y}, 14.0f, -1, kInk);
        y += 24.0f;
        // Each call moves y down by 22 for the next entry. The swatch is 26 by 14 pixels with a 2
        // pixel frame in the gap colour, which leaves 4 pixels between frames.
        const auto entry = [&](std::string_view name, const std::function<void(glm::vec2, glm::vec2)>& swatch) {
            const glm::vec2 min{x, y - 7.0f}, max{x + 26.0f, y + 7.0f};
            raster_.FillRect(min - 2.0f, max + 2.0f, kGap);
            swatch(min, max);
            raster_.Text(name, {x + 34.0f, y}, 12.0f, -1, kInk);
            y += 22.0f;
        };
        entry("road", [&](glm::vec2 min, glm::vec2 max) { raster_.FillRect(min, max, kRoad); });
        // The empty swatch leaves the frame's own fill showing, and that is the gap colour.
        entry("gap (no road)", [](glm::vec2, glm::vec2) {});
        if (!map_.separators.empty()) entry("separator", [&](glm::vec2 min, glm::vec2 max) {
            raster_.FillRect(min, max, kRoad);
            raster_.FillRect({(min.x + max.x) * 0.5f - 1.5f, min.y}, {(min.x + max.x) * 0.5f + 1.5f, max.y}, kSeparator);
        });
        std::vector<std::string_view> listed;
        for (const Mark& first : map_.sketch.marks) {
            // Marks are grouped by their legend text, so those that share a text get one entry,
            // placed where the first of them comes.
            if (std::find(listed.begin(), listed.end(), first.legend) != listed.end()) continue;
            listed.push_back(first.legend);
            // The entry's swatch shows each shape its marks take (a rope's band and its line).
            entry(first.legend, [&](glm::vec2 min, glm::vec2 max) {
                std::vector<Shape> shown;
                for (const Mark& m : map_.sketch.marks) {
                    // Only the first mark of each shape is drawn, so the swatch takes its colours
                    // from that one.
                    if (m.legend != first.legend || std::find(shown.begin(), shown.end(), m.shape) != shown.end()) continue;
                    shown.push_back(m.shape);
                    Swatch(min, max, m);
                }
            });
        }
        if (path_) {
            entry("hero path", [&](glm::vec2 min, glm::vec2 max) {
                raster_.Line({min.x, max.y}, {max.x, min.y}, 5.0f, kPathHalo);
                raster_.Line({min.x, max.y}, {max.x, min.y}, 2.2f, kPath);
            });
            entry("end: win / lose", [&](glm::vec2 min, glm::vec2 max) {
                raster_.FillCircle({min.x + 6.0f, (min.y + max.y) * 0.5f}, 5.5f, kWin);
                raster_.FillCircle({max.x - 6.0f, (min.y + max.y) * 0.5f}, 5.5f, kLose);
            });
        }
        y += 8.0f;
        raster_.Text(fmt::format("ruler: world z, ticks every {:.0f}", kRulerStep), {x, y}, 11.0f, -1, kFaintInk);
    }

    const LevelMap& map_;
    const MapLayout& layout_;
    const HeroPath* path_;
    MapRaster raster_;
    // Set by Column before it draws, and not valid for the legend.
    glm::vec2 clipMin_{0.0f}, clipMax_{0.0f};  // the column being drawn
};

}  // namespace

// A column's bottom edge lies one overlap below its own range. With zStart 0 and a length of 50,
// column 0 puts z 52.5 at its top, z 0 at 472.5 pixels down and z -2.5 at 495, its full height. In
// the next column the bottom is z 50, so z 51 shows in both.
glm::vec2 MapLayout::ToPixel(int column, glm::vec2 world) const {
    const float bottom = zStart + columnLength * static_cast<float>(column);
    return {firstColumn.x + columnStride * static_cast<float>(column) + (world.x - xMin) * kPixelsPerX,
            firstColumn.y + (columnLength + kOverlap - (world.y - bottom)) * kPixelsPerZ};
}

// For a level from z 0 to 130 the margin gives -0.5 to 130.5, so zStart is -5 and the length
// 135.5. That takes 3 columns, and 45.2 per column rounds up to 50, so they cover -5 to 145.
MapLayout LayOutMap(const LevelMap& map) {
    MapLayout layout;
    const float zMin = map.extent.min.y - kMargin, zMax = map.extent.max.y + kMargin;
    layout.zStart = std::floor(zMin / kRulerStep) * kRulerStep;
    // At least one step long, so there is at least one column and the division below can't be by
    // zero.
    const float length = std::max(zMax - layout.zStart, kRulerStep);
    // The limit is 60 times 64, or 3840. It is checked before the column count is worked out,
    // which keeps that within kMaxColumns.
    if (length > kMaxColumnLength * kMaxColumns)
        throw std::runtime_error(fmt::format("the level runs {:.0f} along z; a map draws at most {:.0f}", length, kMaxColumnLength * kMaxColumns));
    layout.columns = static_cast<int>(std::ceil(length / kMaxColumnLength));
    layout.columnLength = std::ceil(length / static_cast<float>(layout.columns) / kRulerStep) * kRulerStep;
    // The same width on both sides keeps x 0 in the middle of the column: an extent from -2 to 4
    // gives 4.5 each way, 198 pixels in all.
    const float half = std::max({kMinHalfWidth, -map.extent.min.x, map.extent.max.x}) + kMargin;
    if (half > kMaxHalfWidth)
        throw std::runtime_error(fmt::format("the level reaches x {:.0f}; a map draws x within ±{:.0f}", half, kMaxHalfWidth));
    layout.xMin = -half;
    layout.xMax = half;
    layout.firstColumn = {kRulerWidth + 8.0f, kTitleHeight + 8.0f};
    // The stride holds a column, the gap and the next column's ruler: 40 + 198 + 14 is 252 for the
    // width above. ColumnWidth reads xMin and xMax, so they must be set before this.
    layout.columnStride = kRulerWidth + layout.ColumnWidth() + kColumnGap;
    // One stride fewer than there are columns, as the last column's width is added by itself:
    // three such columns give 48 + 504 + 198 + 14 + 200, or 964 pixels.
    layout.width = static_cast<int>(std::ceil(layout.firstColumn.x + layout.columnStride * static_cast<float>(layout.columns - 1) +
                                              layout.ColumnWidth() + kColumnGap + kLegendWidth));
    layout.height = static_cast<int>(std::ceil(layout.firstColumn.y + layout.ColumnHeight() + kBottomMargin));
    return layout;
}

Engine::Render::Image DrawMap(const LevelMap& map, const MapLayout& layout, const HeroPath* path, const std::string& title,
                              const Engine::Render::FontAtlas& font) {
    return Painter(map, layout, path, font).Paint(title);
}

}  // namespace App
