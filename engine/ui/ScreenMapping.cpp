/*
 * Converts points and rectangles between window, viewport and reference space. The constructor
 * derives one scale and one centring offset, and the conversions reuse them, flipping y between
 * viewport and reference units. A scale of 0 marks an unusable viewport or reference size.
 */
#include "engine/ui/ScreenMapping.h"

#include <algorithm>

namespace Engine::Ui {

ScreenMapping::ScreenMapping(PixelRect viewport, glm::vec2 reference, glm::vec2 pixelScale)
    : viewport_(viewport), reference_(reference), pixelScale_(pixelScale) {
    // One non-positive component resets both, which also keeps ViewportToWindow from dividing by
    // zero.
    if (pixelScale_.x <= 0.0f || pixelScale_.y <= 0.0f) pixelScale_ = glm::vec2(1.0f);
    if (!viewport_.Empty() && reference_.x > 0.0f && reference_.y > 0.0f) {
        // For a 608 x 1080 viewport the factors are about 0.56296 and 0.5625; the smaller wins,
        // the reference is 607.5 pixels wide and offset_.x is 0.25.
        scale_ = std::min(viewport_.width / reference_.x, viewport_.height / reference_.y);
        offset_ = (glm::vec2(viewport_.width, viewport_.height) - reference_ * scale_) * 0.5f;
    }
}

ScreenMapping ScreenMapping::ForFramebuffer(glm::ivec2 framebufferSize, glm::vec2 pixelScale) {
    return ScreenMapping(Letterbox(framebufferSize), kReferenceSize, pixelScale);
}

glm::vec2 ScreenMapping::WindowToViewport(glm::vec2 windowPx) const {
    return windowPx * pixelScale_ - glm::vec2(viewport_.x, viewport_.y);
}

glm::vec2 ScreenMapping::ViewportToWindow(glm::vec2 viewportPx) const {
    return (viewportPx + glm::vec2(viewport_.x, viewport_.y)) / pixelScale_;
}

glm::vec2 ScreenMapping::ViewportToReference(glm::vec2 viewportPx) const {
    if (scale_ <= 0.0f) return glm::vec2(0.0f);
    const glm::vec2 local = (viewportPx - offset_) / scale_;
    return {local.x, reference_.y - local.y};
}

glm::vec2 ScreenMapping::ReferenceToViewport(glm::vec2 reference) const {
    return glm::vec2(reference.x, reference_.y - reference.y) * scale_ + offset_;
}

Rect ScreenMapping::VisibleRect() const {
    // Without a scale the reference screen is returned, avoiding a division by zero.
    if (scale_ <= 0.0f) return Rect{{0.0f, 0.0f}, reference_};
    const glm::vec2 size = glm::vec2(viewport_.width, viewport_.height) / scale_;
    return Rect{{-offset_.x / scale_, -offset_.y / scale_}, size};
}

glm::vec4 ScreenMapping::ToViewportRect(const Rect& rect) const {
    // The top edge is the largest y in reference units but the smallest in viewport pixels, hence
    // Max().y.
    const glm::vec2 topLeft = ReferenceToViewport({rect.min.x, rect.Max().y});
    return {topLeft.x, topLeft.y, rect.size.x * scale_, rect.size.y * scale_};
}

bool ScreenMapping::InViewport(glm::vec2 windowPx) const {
    if (viewport_.Empty()) return false;
    const glm::vec2 p = WindowToViewport(windowPx);
    return p.x >= 0.0f && p.y >= 0.0f && p.x < viewport_.width && p.y < viewport_.height;
}

bool ScreenMapping::HitTest(glm::vec2 windowPx, const Rect& rect) const {
    // The viewport test is needed because a rectangle reaching past the screen could also contain
    // points in the bars.
    return InViewport(windowPx) && rect.Contains(WindowToReference(windowPx));
}

}  // namespace Engine::Ui
