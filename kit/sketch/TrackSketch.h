#pragma once
// What the pieces of a level show the level tools, seen from above in world x (right) and z
// (forward): marks that `skein map` draws, and the points where a player picks a lane, where
// `skein bot` makes its choices. Each piece describes itself (ITrackPiece), so a tool never lists
// the types of the track.
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace Zelmaron::Sketch {

// "#rrggbb" at compile time, each channel 0..1.
constexpr glm::vec4 Rgb(unsigned rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}
constexpr glm::vec4 kInk = Rgb(0x26282e);
constexpr glm::vec4 kWhite = Rgb(0xffffff);

// How a mark is drawn: a filled box, a box hatched across, a box with chevrons pointing ahead,
// round dots at its points, or a line through them (with a dot at each end).
enum class Shape { Box, Hatch, Chevrons, Dots, Line };

// Drawing order of the kinds of marks (the road lies under all of them).
enum class Layer { Rope, Station, Zipper, Obstacle, SlowMotion, Gate, Loose, Finish };

struct Mark {
    std::string_view legend{};  // the legend's entry (static text); marks of one entry look alike
    Shape shape = Shape::Box;
    Layer layer = Layer::Obstacle;
    glm::vec2 min{0.0f}, max{0.0f};  // world (x, z) of a box
    std::vector<glm::vec2> points{};  // of dots or a line
    glm::vec4 fill = kInk;
    glm::vec4 edge{0.0f};     // a box's outline or a dot's ring; alpha 0 for none
    float least = 0.0f;       // pixels: a box's least height (and width when `square`), a dot's radius, a line's width
    bool square = false;
    std::string_view tag{};   // a word inside the box where it fits ("SEW")
    std::string label{};      // over everything, in the box's middle ("+10", "3-6")
    glm::vec4 labelOutline = kInk;
};

struct TrackSketch {
    std::vector<Mark> marks;
    std::vector<float> choices;  // z of each point where a lane is picked, in no order

    Mark& Add(Mark mark) { return marks.emplace_back(std::move(mark)); }
    void Choice(float z) { choices.push_back(z); }
};

// Implemented by the components that are pieces of the track.
class ITrackPiece {
public:
    virtual ~ITrackPiece() = default;
    virtual void Sketch(TrackSketch& sketch) const = 0;
};

}  // namespace Zelmaron::Sketch
