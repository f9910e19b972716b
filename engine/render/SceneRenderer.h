#pragma once
// Draws a scene's DrawList with the Renderer: it mirrors the game's space into the renderer's,
// keeps one GPU mesh per generated mesh (rebuilt when its version changes, freed when it is
// released) and one GPU material per distinct material (freed when unused for a while).
//
//   RenderWorld& world = runtime.GetSystem<Graphics::RenderWorld>();
//   world.Collect(viewport, list);
//   scene.Draw(list, viewport, framebufferSize);
//
// Handedness: the game's world has +X right, +Y up and +Z forward, as a viewer sees it; the
// renderer's is right-handed with cameras looking along -Z. Positions are mirrored in Z on the way
// (p -> (x, y, -z), rotations conjugated by the mirror), so what is on the game's right is on the
// right of the screen. Generated meshes are mirrored too (winding kept front-facing). After
// warm-up a frame performs no heap allocation.
#include <memory>

#include <glm/vec2.hpp>

#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace Engine::Render {

struct SceneStats {
    int meshes = 0;           // instances handed to the renderer
    int labels = 0;
    int uiRects = 0;
    int uiTexts = 0;
    int particles = 0;
    int generatedMeshes = 0;  // GPU meshes alive for generated meshes
    int materials = 0;        // GPU materials alive for the scene's materials
};

class SceneRenderer {
public:
    explicit SceneRenderer(Renderer& renderer);
    ~SceneRenderer();  // frees the meshes and materials it created
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // The renderer's frame for `list`; its spans stay valid until the next call.
    const FrameDesc& Prepare(const DrawList& list);
    // Prepare, then render into the bound framebuffer of `framebufferSize` pixels.
    void Draw(const DrawList& list, Viewport viewport, glm::ivec2 framebufferSize);

    const FrameDesc& Frame() const { return frame_; }
    SceneStats Stats() const;
    Renderer& GetRenderer() { return renderer_; }

private:
    struct Impl;
    Renderer& renderer_;
    std::unique_ptr<Impl> impl_;
    FrameDesc frame_;
};

}  // namespace Engine::Render
