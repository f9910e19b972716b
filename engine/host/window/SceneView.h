/*
 * Turns the current state of a runtime into a picture in the bound framebuffer. Collect fills the
 * draw list for the viewport, then the scene renderer draws that list.
 */
#pragma once
// Draws a runtime's scene: what its render world collects, through the scene renderer.
#include <glm/vec2.hpp>

#include "engine/core/Runtime.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/components/RenderWorld.h"
#include "engine/ui/Letterbox.h"

namespace Engine {

class SceneView {
public:
    explicit SceneView(Render::Renderer& renderer) : scene_(renderer) {}

    // Does not bind a framebuffer: callers bind the target or the default one first. The filter
    // lets MeasureSight draw with one object hidden or alone.
    void Draw(Runtime& runtime, Ui::PixelRect viewport, glm::ivec2 framebufferSize, const Graphics::DrawFilter& filter = {}) {
        const Render::Viewport v{viewport.x, viewport.y, viewport.width, viewport.height};
        runtime.GetSystem<Graphics::RenderWorld>().Collect(v, list_, filter);
        scene_.Draw(list_, v, framebufferSize);
    }

private:
    Render::SceneRenderer scene_;
    Render::DrawList list_;
};

}  // namespace Engine
