/*
 * Turns a collected level map into an image in two steps: LayOutMap() fixes the geometry from the
 * level's extent, and DrawMap() paints with that geometry. A long track is cut into columns, and
 * each column draws the whole map through MapLayout::ToPixel(), leaving the raster's clip
 * rectangle to drop what belongs elsewhere. Things drawn later cover earlier ones, so the order of
 * calls in Column() decides what stays visible. The layout must come from the same map, since the
 * painter doesn't check that the level fits.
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

// Columns start and end on multiples of this step, which keeps ticks at the same round values in
// all of them.
constexpr float kRulerStep = 5.0f;      // world z between ruler ticks; labels every second tick
// World z. It must stay a multiple of kRulerStep, or rounding a column's length up in LayOutMap()
// could pass it.
constexpr float kMaxColumnLength = 60.0f;
constexpr float kMinHalfWidth = 3.0f;   // world x shown either side of the middle at least
// Compared after kMargin is added, so the level itself may reach 59.5 from the middle.
constexpr float kMaxHalfWidth = 60.0f;
constexpr int kMaxColumns = 64;         // a picture of at most about 13,000 pixels across
constexpr float kMargin = 0.5f;         // world units around the level's extent
constexpr float kRulerWidth = 40.0f;    // pixels left of each column
constexpr float kColumnGap = 14.0f;
constexpr float kTitleHeight = 58.0f;
constexpr float kBottomMargin = 22.0f;
// Strip at the right edge that LayOutMap() reserves and Legend() fills.
constexpr float kLegendWidth = 200.0f;
constexpr float kLabelSize = 13.0f;
constexpr float kBarPixels = 14.0f;     // least height of a gate or a finish gate, so its label fits

constexpr glm::vec4 kPaper = Rgb(0xf4f1ea);
constexpr glm::vec4 kInk = Rgb(0x26282e);
constexpr glm::vec4 kFaintInk = Rgb(0x26282e, 0.45f);
// Background of a column: it shows wherever no road is painted, so gaps need no data of their own.
constexpr glm::vec4 kGap = Rgb(0x2b2f3a);
constexpr glm::vec4 kGrid = Rgb(0xffffff, 0.10f);
constexpr glm::vec4 kRoad = Rgb(0xd6cfbf);
constexpr glm::vec4 kSeparator = Rgb(0x6d4c41);
constexpr glm::vec4 kObstacle = Rgb(0x37474f);
constexpr glm::vec4 kObstacleEdge = Rgb(0x90a4ae);
constexpr glm::vec4 kZipper = Rgb(0x29b6f6);
constexpr glm::vec4 kThread = Rgb(0xf06292);
constexpr glm::vec4 kCoin = Rgb(0xffca28);
constexpr glm::vec4 kCoinEdge = Rgb(0x8d6e00);
// Translucent, so the road stays visible beneath the band.
constexpr glm::vec4 kRopeBand = Rgb(0xbcaaa4, 0.22f);
constexpr glm::vec4 kRopeEdge = Rgb(0xbcaaa4);
constexpr glm::vec4 kRope = Rgb(0x4e342e);
constexpr glm::vec4 kSlowMotion = Rgb(0xffffff, 0.55f);
constexpr glm::vec4 kFinish = Rgb(0x283593);
constexpr glm::vec4 kDeadEnd = Rgb(0xc62828);
constexpr glm::vec4 kPath = Rgb(0x111111);
// Drawn wider beneath kPath, so the dark line stands out on dark ground too.
constexpr glm::vec4 kPathHalo = Rgb(0xffffff);
constexpr glm::vec4 kWin = Rgb(0x2e7d32);
constexpr glm::vec4 kLose = Rgb(0xc62828);
constexpr glm::vec4 kWhite = Rgb(0xffffff);

// One source for a station's colour in the track and in the legend. `tag` is the short text on the
// track, `name` the legend's wording.
struct StationLook {
    glm::vec4 color;
    const char* tag;
    const char* name;
};

// The switch has no default, so a compiler that warns about unhandled enumerators can point here
// when a kind is added. Until then such a kind is drawn in ink with a "?".
StationLook LookOf(StationKind kind) {
    switch (kind) {
        case StationKind::Sewing: return {Rgb(0x26a69a), "SEW", "sewing station"};
        case StationKind::Stitching: return {Rgb(0x7e57c2), "STITCH", "stitching stripe"};
        case StationKind::Holes: return {Rgb(0x8d6e63), "HOLES", "holes stripe"};
        case StationKind::Rolling: return {Rgb(0xef6c00), "ROLL", "rolling stripe"};
    }
    return {kInk, "?", "station"};
}

// Drops the alpha of a gate's colour. Gate() and Legend() both use it, so the swatch matches the
// bar.
glm::vec4 Opaque(glm::vec4 color) { return {color.r, color.g, color.b, 1.0f}; }

// Paints one picture. It keeps references to the map, the layout and the font, so these must
// outlive it; DrawMap() uses it as a temporary within a single expression.
class Painter {
public:
    Painter(const LevelMap& map, const MapLayout& layout, const HeroPath* path, const Engine::Render::FontAtlas& font)
        : map_(map), layout_(layout), path_(path), raster_(layout.width, layout.height, kPaper, font) {}

    // The legend comes after the columns and relies on Column() having lifted its clip.
    Engine::Render::Image Paint(const std::string& title) {
        raster_.Text(title, {12.0f, 20.0f}, 20.0f, -1, kInk);
        raster_.Text(Subtitle(), {12.0f, 44.0f}, 12.0f, -1, kFaintInk);
        for (int c = 0; c < layout_.columns; ++c) Column(c);
        Legend();
        return raster_.Picture();
    }

private:
    // With zStart -5 and 2 columns of 55 the range reads "z -5 to 105". The stretch is 22 / 9,
    // printed as 2.4x. The hero's end is added only when the path has points.
    std::string Subtitle() const {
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
    std::pair<glm::vec2, glm::vec2> Rect(int c, const MapArea& a, float least = 0.0f, float leastWide = 0.0f) const {
        // Pixel y grows downwards while z grows upwards, so the area's largest z gives the top
        // edge and its smallest z the bottom.
        glm::vec2 min = layout_.ToPixel(c, {a.min.x, a.max.y});
        glm::vec2 max = layout_.ToPixel(c, {a.max.x, a.min.y});
        // Widens around the middle, so a thin thing stays centred on its true place. An area 0.5
        // deep is 4.5 pixels tall; with a least height of 14 it gains 4.75 on either side.
        const auto grow = [](float& lo, float& hi, float size) {
            if (hi - lo >= size) return;
            const float middle = (lo + hi) * 0.5f;
            lo = middle - size * 0.5f;
            hi = middle + size * 0.5f;
        };
        grow(min.y, max.y, least);
        grow(min.x, max.x, leastWide);
        return {min, max};
    }

    void Fill(int c, const MapArea& a, const glm::vec4& color, float least = 0.0f, float leastWide = 0.0f) {
        const auto [min, max] = Rect(c, a, least, leastWide);
        raster_.FillRect(min, max, color);
    }

    // Diagonal strokes over the area, inside the rectangle `within`.
    void Hatch(glm::vec2 min, glm::vec2 max, const glm::vec4& color, glm::vec2 withinMin, glm::vec2 withinMax) {
        // Clip() replaces the clip rectangle instead of narrowing it, so the intersection with
        // `within` is worked out here. Without it, strokes of an area reaching past the column
        // would run into its neighbours.
        raster_.Clip(glm::max(min, withinMin), glm::min(max, withinMax));
        // Strokes rise at 45 degrees, so each is as wide as the area is tall. Starting one height
        // left of the area lets the first stroke end at the top left corner; the clip trims what
        // sticks out.
        for (float x = min.x - (max.y - min.y); x < max.x; x += 9.0f) raster_.Line({x, max.y}, {x + (max.y - min.y), min.y}, 2.0f, color);
        // Restores the caller's clip rather than lifting it, since the column goes on drawing.
        raster_.Clip(withinMin, withinMax);
    }

    // Draws everything in the map, whichever column it lies in: ToPixel() puts foreign things
    // above or below the rectangle, where the clip discards them. Things in the overlap show up in
    // both neighbours.
    void Column(int c) {
        const glm::vec2 top = layout_.firstColumn + glm::vec2(layout_.columnStride * static_cast<float>(c), 0.0f);
        clipMin_ = top;
        clipMax_ = top + glm::vec2(layout_.ColumnWidth(), layout_.ColumnHeight());
        // Before the clip is set, because ticks and numbers lie left of the column.
        Ruler(c, top);
        raster_.Clip(clipMin_, clipMax_);
        raster_.FillRect(clipMin_, clipMax_, kGap);
        const float z0 = layout_.zStart + layout_.columnLength * static_cast<float>(c);
        // Starts at the first multiple of 10 at or above z0: z0 = 55 gives ceil(5.5) * 10 = 60.
        // These are the z values of the ruler's labelled ticks.
        for (float z = std::ceil(z0 / (2.0f * kRulerStep)) * 2.0f * kRulerStep; z <= z0 + layout_.columnLength; z += 2.0f * kRulerStep) {
            const float y = layout_.ToPixel(c, {0.0f, z}).y;
            raster_.FillRect({clipMin_.x, y - 0.5f}, {clipMax_.x, y + 0.5f}, kGrid);
        }
        // Road goes first because it is the ground for the rest. Ropes and stations follow, then
        // obstacles and slow motion, and the small pickups come after the gates so that a gate's
        // bar can't cover them.
        for (const MapArea& a : map_.road) Fill(c, a, kRoad);
        for (const MapRope& rope : map_.ropes) Rope(c, rope);
        for (const MapStation& s : map_.stations) Station(c, s);
        for (const MapArea& a : map_.zippers) Zipper(c, a);
        // At least 3 pixels wide: a separator 0.1 across would be 2.2.
        for (const MapArea& a : map_.separators) Fill(c, a, kSeparator, 0.0f, 3.0f);
        for (const MapArea& a : map_.obstacles) Obstacle(c, a);
        for (const MapArea& a : map_.slowMotion) SlowMotion(c, a);
        for (const MapGate& g : map_.gates) Gate(c, g);
        for (glm::vec2 p : map_.threads) {
            raster_.FillCircle(layout_.ToPixel(c, p), 5.0f, kWhite);
            raster_.FillCircle(layout_.ToPixel(c, p), 3.8f, kThread);
        }
        for (glm::vec2 p : map_.coins) {
            raster_.FillCircle(layout_.ToPixel(c, p), 4.2f, kCoinEdge);
            raster_.FillCircle(layout_.ToPixel(c, p), 3.0f, kCoin);
        }
        for (const MapFinishGate& g : map_.finishGates) Finish(c, g);
        if (path_) Path(c);
        // Labels last: the path never hides what a gate does.
        for (const MapGate& g : map_.gates) Label(c, g.area, g.label, kInk);
        for (const MapFinishGate& g : map_.finishGates) Label(c, g.area, g.label, g.deadEnd ? kDeadEnd : kFinish);
        if (path_) PathEnd(c);
        // The frame lies one pixel outside the column, so the clip has to go first. The next
        // column's ruler and the legend need that as well.
        raster_.Unclip();
        raster_.StrokeRect(clipMin_ - 1.0f, clipMax_ + 1.0f, 1.0f, kFaintInk);
    }

    void Ruler(int c, glm::vec2 top) {
        const float z0 = layout_.zStart + layout_.columnLength * static_cast<float>(c);
        // The column's length is a multiple of the step, so the rounding only absorbs float error.
        // Both ends get a tick: a length of 55 has 11 steps and 12 ticks.
        const int ticks = static_cast<int>(std::lround(layout_.columnLength / kRulerStep));
        for (int i = 0; i <= ticks; ++i) {
            const float z = z0 + kRulerStep * static_cast<float>(i);
            const float y = layout_.ToPixel(c, {0.0f, z}).y;
            // Parity is taken from z itself, not from the index, so labels fall on multiples of 10
            // in every column: z = 55 is step 11 and minor, z = 60 is step 12 and labelled.
            // Negative z works as well, because only a remainder of 0 counts.
            const bool major = std::lround(z / kRulerStep) % 2 == 0;
            raster_.FillRect({top.x - (major ? 9.0f : 5.0f), y - 0.5f}, {top.x - 1.0f, y + 0.5f}, kInk);
            if (major) raster_.Text(fmt::format("{:.0f}", z), {top.x - 12.0f, y}, 11.0f, 1, kInk);
        }
    }

    void Rope(int c, const MapRope& rope) {
        // Fewer than two points make no line, and front() and back() below need points. The zone
        // alone is shown then.
        if (rope.line.size() < 2) {
            Fill(c, rope.zone, kRopeBand);
            return;
        }
        // The band the hero may steer in along the rope, then the rope itself.
        const float half = std::max(rope.zone.max.x - rope.zone.min.x, 1.0f) * 0.5f;
        const float middle = (rope.zone.max.x + rope.zone.min.x) * 0.5f;
        // The height comes from the rope's ends, not from the zone. The first point is taken as
        // the lower end in z: given an inverted area, Rect() would collapse it to its middle.
        const auto [min, max] = Rect(c, {{middle - half, rope.line.front().y}, {middle + half, rope.line.back().y}});
        raster_.FillRect(min, max, kRopeBand);
        raster_.StrokeRect(min, max, 1.0f, kRopeEdge);
        std::vector<glm::vec2> line;
        for (glm::vec2 p : rope.line) line.push_back(layout_.ToPixel(c, p));
        raster_.Polyline(line, 3.0f, kRope);
        for (glm::vec2 end : {rope.line.front(), rope.line.back()}) raster_.FillCircle(layout_.ToPixel(c, end), 3.5f, kRope);
        raster_.Text("ROPE", {min.x + 3.0f, max.y - 9.0f}, 11.0f, -1, kWhite, 2.0f, kRope);
    }

    void Station(int c, const MapStation& s) {
        const StationLook look = LookOf(s.kind);
        // The same rectangle serves fill and outline, so the 6 pixel minimum applies to both.
        const auto [min, max] = Rect(c, s.area, 6.0f);
        raster_.FillRect(min, max, look.color);
        raster_.StrokeRect(min, max, 1.0f, kInk);
        for (glm::vec2 hole : s.holes) {
            raster_.FillCircle(layout_.ToPixel(c, hole), 4.5f, kWhite);
            raster_.FillCircle(layout_.ToPixel(c, hole), 3.2f, kInk);
        }
        // A tag only where it fits beside the station's own marks.
        if (max.x - min.x >= 60.0f && max.y - min.y >= 16.0f) raster_.Text(look.tag, {min.x + 4.0f, max.y - 8.0f}, 11.0f, -1, kWhite, 2.0f, kInk);
    }

    void Zipper(int c, const MapArea& a) {
        // At least 8 pixels tall, so a short zipper still shows as a strip.
        const auto [min, max] = Rect(c, a, 8.0f);
        raster_.FillRect(min, max, kZipper);
        // Chevrons pointing ahead (up).
        const float middle = (min.x + max.x) * 0.5f, half = std::min((max.x - min.x) * 0.3f, 14.0f);
        // From the bottom up, each chevron 6 pixels tall and 10 above the last. The condition
        // keeps the tip inside the strip, so one of 10 pixels or less gets no chevron.
        for (float y = max.y - 4.0f; y > min.y + 6.0f; y -= 10.0f) {
            raster_.Line({middle - half, y}, {middle, y - 6.0f}, 2.0f, kWhite);
            raster_.Line({middle, y - 6.0f}, {middle + half, y}, 2.0f, kWhite);
        }
    }

    void Obstacle(int c, const MapArea& a) {
        // At least 5 pixels both ways, so a small obstacle isn't lost under its own outline.
        const auto [min, max] = Rect(c, a, 5.0f, 5.0f);
        raster_.FillRect(min, max, kObstacle);
        raster_.StrokeRect(min, max, 1.5f, kObstacleEdge);
    }

    void SlowMotion(int c, const MapArea& a) {
        const auto [min, max] = Rect(c, a);
        // Hatched rather than filled, so road and obstacles beneath stay readable. The column's
        // clip is handed over for Hatch() to put back.
        Hatch(min, max, kSlowMotion, clipMin_, clipMax_);
        raster_.StrokeRect(min, max, 1.0f, kSlowMotion);
        raster_.Text("SLOW", {min.x + 3.0f, min.y + 9.0f}, 11.0f, -1, kWhite, 2.0f, kInk);
    }

    void Gate(int c, const MapGate& g) {
        // 14 pixels are about 1.6 of world z, so the bar of a thin gate is deeper than the gate
        // itself; only its middle is exact.
        const auto [min, max] = Rect(c, g.area, kBarPixels);
        raster_.FillRect(min, max, Opaque(g.color));
        raster_.StrokeRect(min, max, 1.0f, kInk);
    }

    void Finish(int c, const MapFinishGate& g) {
        const auto [min, max] = Rect(c, g.area, kBarPixels);
        raster_.FillRect(min, max, g.deadEnd ? kDeadEnd : kFinish);
    }

    void Label(int c, const MapArea& area, const std::string& text, const glm::vec4& outline) {
        // No minimum height is needed: Rect() grows around the middle, so this centre is also that
        // of the enlarged bar.
        const auto [min, max] = Rect(c, area);
        raster_.Text(text, (min + max) * 0.5f, kLabelSize, 0, kWhite, 2.2f, outline);
    }

    // Projects the whole path for each column and lets the clip keep the column's stretch.
    // Consecutive points are joined by straight lines.
    void Path(int c) {
        if (path_->points.empty()) return;
        std::vector<glm::vec2> line;
        line.reserve(path_->points.size());
        for (glm::vec2 p : path_->points) line.push_back(layout_.ToPixel(c, p));
        raster_.Polyline(line, 5.0f, kPathHalo);
        raster_.Polyline(line, 2.2f, kPath);
        raster_.FillCircle(line.front(), 4.0f, kPath);
    }

    void PathEnd(int c) {
        if (path_->points.empty()) return;
        const glm::vec2 end = layout_.ToPixel(c, path_->points.back());
        // A result other than "win" or "lose" gets the faint mark and the word "END".
        const glm::vec4 mark = path_->result == "win" ? kWin : path_->result == "lose" ? kLose : kFaintInk;
        raster_.FillCircle(end, 7.0f, kWhite);
        raster_.FillCircle(end, 5.5f, mark);
        const std::string word = path_->result == "win" ? "WIN" : path_->result == "lose" ? "LOSE" : "END";
        raster_.Text(word, end + glm::vec2(10.0f, 0.0f), 12.0f, -1, kWhite, 2.4f, mark);
    }

    // Lists only what the map contains, apart from road and gap, which are always shown. Entries
    // are stacked downwards from the top of the columns.
    void Legend() {
        const float x = static_cast<float>(layout_.width) - kLegendWidth + 12.0f;
        float y = layout_.firstColumn.y + 8.0f;
        raster_.Text("Legend", {x, y}, 14.0f, -1, kInk);
        y += 24.0f;
        // Draws one row and moves `y` on for the next. The swatch is called at once, so the
        // lambdas passed in may capture locals by reference. The kGap backing makes translucent
        // colours look as they do over a gap.
        const auto entry = [&](const char* name, const std::function<void(glm::vec2, glm::vec2)>& swatch) {
            const glm::vec2 min{x, y - 7.0f}, max{x + 26.0f, y + 7.0f};
            raster_.FillRect(min - 2.0f, max + 2.0f, kGap);
            swatch(min, max);
            raster_.Text(name, {x + 34.0f, y}, 12.0f, -1, kInk);
            y += 22.0f;
        };
        // The inner lambda copies the colour, because the argument can be a temporary, as with
        // Opaque().
        const auto box = [&](const glm::vec4& color) { return [this, color](glm::vec2 min, glm::vec2 max) { raster_.FillRect(min, max, color); }; };
        entry("road", box(kRoad));
        // Draws nothing: the backing that entry() has just filled is already the gap's colour.
        entry("gap (no road)", [](glm::vec2, glm::vec2) {});
        if (!map_.separators.empty()) entry("separator", [&](glm::vec2 min, glm::vec2 max) {
            raster_.FillRect(min, max, kRoad);
            raster_.FillRect({(min.x + max.x) * 0.5f - 1.5f, min.y}, {(min.x + max.x) * 0.5f + 1.5f, max.y}, kSeparator);
        });
        for (bool gain : {true, false}) {
            // The first gate of each sign lends its colour to the whole group; a sign with no gate
            // gets no row.
            const auto g = std::find_if(map_.gates.begin(), map_.gates.end(), [&](const MapGate& gate) { return gate.gain == gain; });
            if (g != map_.gates.end()) entry(gain ? "gate: gain (+, x)" : "gate: loss (-, \xC3\xB7)", box(Opaque(g->color)));
        }
        if (!map_.obstacles.empty()) entry("obstacle", box(kObstacle));
        if (!map_.zippers.empty()) entry("zipper (speed-up)", box(kZipper));
        if (!map_.threads.empty()) entry("loose thread", [&](glm::vec2 min, glm::vec2 max) {
            raster_.FillCircle((min + max) * 0.5f, 5.0f, kWhite);
            raster_.FillCircle((min + max) * 0.5f, 3.8f, kThread);
        });
        if (!map_.coins.empty()) entry("coin", [&](glm::vec2 min, glm::vec2 max) {
            raster_.FillCircle((min + max) * 0.5f, 4.2f, kCoinEdge);
            raster_.FillCircle((min + max) * 0.5f, 3.0f, kCoin);
        });
        if (!map_.ropes.empty()) entry("rope zone", [&](glm::vec2 min, glm::vec2 max) {
            raster_.FillRect(min, max, kRopeBand);
            raster_.Line({(min.x + max.x) * 0.5f, max.y}, {(min.x + max.x) * 0.5f, min.y}, 3.0f, kRope);
        });
        // A fixed order with one row per kind, however many stations of it there are.
        for (StationKind kind : {StationKind::Sewing, StationKind::Stitching, StationKind::Holes, StationKind::Rolling}) {
            if (std::none_of(map_.stations.begin(), map_.stations.end(), [&](const MapStation& s) { return s.kind == kind; })) continue;
            entry(LookOf(kind).name, box(LookOf(kind).color));
        }
        if (!map_.slowMotion.empty()) entry("slow motion", [&](glm::vec2 min, glm::vec2 max) {
            // Hatch() leaves `within` as the clip, so the whole picture is passed, which equals no
            // clip for the rows that follow.
            Hatch(min, max, kSlowMotion, {0.0f, 0.0f}, glm::vec2(layout_.width, layout_.height));
        });
        if (!map_.finishGates.empty()) entry("finish gate (lo-hi)", box(kFinish));
        if (std::any_of(map_.finishGates.begin(), map_.finishGates.end(), [](const MapFinishGate& g) { return g.deadEnd; }))
            entry("dead end (STOP)", box(kDeadEnd));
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
    // Null when no run was followed; may also point to a path without points, which Path() and
    // PathEnd() skip.
    const HeroPath* path_;
    MapRaster raster_;
    glm::vec2 clipMin_{0.0f}, clipMax_{0.0f};  // the column being drawn
};

}  // namespace

// Measures z from the column's own bottom and flips it. With zStart 0 and columns of 50, z = 50 in
// column 1 lies 52.5 * 9 = 472.5 pixels below the top, and z = 47.5 lies at 495, the column's full
// height. In column 0 the same z = 50 lies at 22.5, just inside the upper overlap.
glm::vec2 MapLayout::ToPixel(int column, glm::vec2 world) const {
    const float bottom = zStart + columnLength * static_cast<float>(column);
    return {firstColumn.x + columnStride * static_cast<float>(column) + (world.x - xMin) * kPixelsPerX,
            firstColumn.y + (columnLength + kOverlap - (world.y - bottom)) * kPixelsPerZ};
}

// For z from 0 to 100 the margin gives -0.5 to 100.5, so zStart is -5 and the length 105.5. That
// takes ceil(105.5 / 60) = 2 columns of 52.75, rounded up to 55, which cover -5 to 105.
MapLayout LayOutMap(const LevelMap& map) {
    MapLayout layout;
    const float zMin = map.extent.min.y - kMargin, zMax = map.extent.max.y + kMargin;
    layout.zStart = std::floor(zMin / kRulerStep) * kRulerStep;
    // At least one step long, so the number of columns is never 0 and the division below holds.
    const float length = std::max(zMax - layout.zStart, kRulerStep);
    if (length > kMaxColumnLength * kMaxColumns)
        throw std::runtime_error(fmt::format("the level runs {:.0f} along z; a map draws at most {:.0f}", length, kMaxColumnLength * kMaxColumns));
    layout.columns = static_cast<int>(std::ceil(length / kMaxColumnLength));
    layout.columnLength = std::ceil(length / static_cast<float>(layout.columns) / kRulerStep) * kRulerStep;
    // The same width on both sides of x = 0, so the middle of the track is the middle of a column.
    // A level reaching 3.5 gives a half width of 4.
    const float half = std::max({kMinHalfWidth, -map.extent.min.x, map.extent.max.x}) + kMargin;
    if (half > kMaxHalfWidth)
        throw std::runtime_error(fmt::format("the level reaches x {:.0f}; a map draws x within ±{:.0f}", half, kMaxHalfWidth));
    layout.xMin = -half;
    layout.xMax = half;
    layout.firstColumn = {kRulerWidth + 8.0f, kTitleHeight + 8.0f};
    // ColumnWidth() reads xMin and xMax, so these are set before it is called. A half width of 4
    // makes 176 pixels and a stride of 40 + 176 + 14 = 230.
    layout.columnStride = kRulerWidth + layout.ColumnWidth() + kColumnGap;
    // One stride fewer than there are columns, since the last column's own width is added
    // separately. Two such columns give 48 + 230 + 176 + 14 + 200 = 668 pixels.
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
