#pragma once
// Conversions between the three screen spaces of one frame:
//   window pixels    — what pointer events report (origin top-left, y down);
//   viewport pixels  — the letterboxed drawing area in framebuffer pixels (origin at its
//                      top-left corner, y down); what the renderer's UI pass takes;
//   reference units  — the layout space of RectLayout (1080 x 1920, origin bottom-left, y up).
//
// Scaling: one uniform factor, viewport pixels per reference unit = min(vw / 1080, vh / 1920).
// Taking the smaller of the width and height matches keeps the whole reference screen visible
// even when rounding leaves the viewport a pixel off 9:16; any remainder is split evenly on both
// sides. For a 9:16 letterbox this is the same as matching the width.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/Letterbox.h"
#include "engine/ui/RectLayout.h"

namespace Engine::Ui {

class ScreenMapping {
public:
    // `viewport` in framebuffer pixels; `pixelScale` = framebuffer pixels per window pixel
    // (1 except on high-density displays).
    explicit ScreenMapping(PixelRect viewport, glm::vec2 reference = kReferenceSize,
                           glm::vec2 pixelScale = glm::vec2(1.0f));

    // Convenience: letterbox a 9:16 viewport into a framebuffer of `framebufferSize`.
    static ScreenMapping ForFramebuffer(glm::ivec2 framebufferSize, glm::vec2 pixelScale = glm::vec2(1.0f));

    const PixelRect& Viewport() const { return viewport_; }
    float Scale() const { return scale_; }  // viewport pixels per reference unit (0 when empty)

    glm::vec2 WindowToViewport(glm::vec2 windowPx) const;
    glm::vec2 ViewportToWindow(glm::vec2 viewportPx) const;
    glm::vec2 ViewportToReference(glm::vec2 viewportPx) const;
    glm::vec2 ReferenceToViewport(glm::vec2 reference) const;
    glm::vec2 WindowToReference(glm::vec2 windowPx) const { return ViewportToReference(WindowToViewport(windowPx)); }
    glm::vec2 ReferenceToWindow(glm::vec2 reference) const { return ViewportToWindow(ReferenceToViewport(reference)); }

    // The whole viewport in reference units: the reference screen itself for a 9:16 viewport,
    // taller (reaching below 0 and above 1920) for a taller one.
    Rect VisibleRect() const;
    // A layout rectangle as viewport pixels {x, y, w, h}, origin top-left (for drawing).
    glm::vec4 ToViewportRect(const Rect& rect) const;
    // Whether a window-pixel point lies inside the viewport (the letterbox bars are outside).
    bool InViewport(glm::vec2 windowPx) const;
    // Whether a window-pixel point hits `rect`; never true in the bars or for an empty viewport.
    bool HitTest(glm::vec2 windowPx, const Rect& rect) const;

private:
    PixelRect viewport_;
    glm::vec2 reference_;
    glm::vec2 pixelScale_;
    float scale_ = 0.0f;
    glm::vec2 offset_{0.0f};  // viewport pixels from the viewport corner to the reference area
};

}  // namespace Engine::Ui
