#pragma once
// The game is framed for a 9:16 portrait screen. On a taller one the view keeps the horizontal
// field of a 9:16 screen and reaches further up and down (instead of cutting the sides).
#include <cmath>

namespace Engine::Render {

// The vertical field of view, in radians, for a viewport of `aspect` (width / height), given
// the camera's vertical field `fovY` (radians) for a 9:16 screen.
inline float FitFovY(float fovY, float aspect) {
    constexpr float kPortrait = 9.0f / 16.0f;
    if (!(aspect > 0.0f) || aspect >= kPortrait) return fovY;
    const float widened = 2.0f * std::atan(std::tan(fovY * 0.5f) * kPortrait / aspect);
    return widened < 3.1f ? widened : 3.1f;
}

}  // namespace Engine::Render
