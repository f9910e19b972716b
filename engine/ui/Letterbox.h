#pragma once
// Letterboxing: the largest centred area of a fixed aspect ratio inside a window.
#include <glm/vec2.hpp>

namespace Engine::Ui {

inline constexpr float kPortraitAspect = 9.0f / 16.0f;  // width / height of the game's screen

// Integer pixel rectangle, origin top-left, y down (window / framebuffer convention).
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool Empty() const { return width <= 0 || height <= 0; }
    bool operator==(const PixelRect&) const = default;
};

// The centred viewport of `aspect` (width / height) inside a surface of `surfaceSize` pixels.
// Bars go left/right when the surface is wider than the aspect, top/bottom when it is taller.
// A surface with a zero or negative side, or a non-positive aspect, gives an empty rectangle.
PixelRect Letterbox(glm::ivec2 surfaceSize, float aspect = kPortraitAspect);

// The game's viewport in a window: the whole surface when it is taller than 9:16 (a tall phone:
// the view widens upward and downward instead of leaving bars), else the 9:16 letterbox.
PixelRect GameViewport(glm::ivec2 surfaceSize);

}  // namespace Engine::Ui
