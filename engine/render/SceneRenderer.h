#pragma once
// Draws the open scene of a runtime: each frame it collects the scene's components into a
// FrameDesc for the Renderer.
//
//   SceneRenderer scene(renderer);
//   scene.Draw(runtime, window.Viewport(), window.DrawableSize());
//
// What it reads: the main camera (Camera::Main), the first enabled Light (or the defaults below),
// the sky of the scene's settings ({"sky": {"top": colour, "bottom": colour, "fogStart": m,
// "fogEnd": m}, "letterbox": colour}), every enabled MeshRenderer on an active object with its
// MeshFilter, every enabled TextLabel, particles from the particle source, and every root Canvas.
//
// Handedness: the game's world has +X right, +Y up and +Z forward, as a viewer sees it; the
// renderer's is right-handed with cameras looking along -Z. Positions are mirrored in Z on the way
// (p -> (x, y, -z), rotations conjugated by the mirror), so what is on the game's right is on the
// right of the screen. Generated meshes are mirrored too (winding kept front-facing).
//
// Resources: one renderer material per Material asset (updated when its values change, freed
// when the asset is gone), one renderer mesh per MeshFilter with a generated mesh (rebuilt when
// its Version() changes, freed when the component is destroyed). After warm-up a frame performs
// no heap allocation (until the scene's set of cameras, materials or generated meshes changes).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Renderer.h"
#include "engine/ui/Letterbox.h"

namespace Engine {
class Runtime;
}

namespace Engine::Render {

struct SceneDefaults {
    static constexpr glm::vec3 kLightDirection{-0.35f, -1.0f, -0.6f};  // renderer space
    static constexpr float kLightIntensity = 0.38f;
    static constexpr glm::vec3 kAmbient{0.68f, 0.67f, 0.76f};
};

struct SceneStats {
    int meshes = 0;      // instances handed to the renderer
    int labels = 0;
    int uiRects = 0;
    int uiTexts = 0;
    int particles = 0;
    int generatedMeshes = 0;  // renderer meshes alive for generated MeshFilters
    int materials = 0;        // renderer materials alive for Material assets
};

class SceneRenderer {
public:
    // Fills `out` with the frame's particles (world positions in the game's space). The
    // presentation layer's particle components plug in here.
    using ParticleSource = std::function<void(Runtime& runtime, std::vector<Billboard>& out)>;

    explicit SceneRenderer(Renderer& renderer);
    ~SceneRenderer();  // frees the meshes and materials it created
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Collects the scene; `viewport` (framebuffer pixels) places the UI. The frame's spans stay
    // valid until the next Collect and while the scene is unchanged.
    const FrameDesc& Collect(Runtime& runtime, Ui::PixelRect viewport);
    // Collect, then render into the bound framebuffer of `framebufferSize` pixels.
    void Draw(Runtime& runtime, Ui::PixelRect viewport, glm::ivec2 framebufferSize);

    void SetParticleSource(ParticleSource source) { particleSource_ = std::move(source); }
    const FrameDesc& Frame() const { return frame_; }
    SceneStats Stats() const;
    Renderer& GetRenderer() { return renderer_; }

private:
    struct Impl;
    Renderer& renderer_;
    std::unique_ptr<Impl> impl_;
    FrameDesc frame_;
    ParticleSource particleSource_;
};

}  // namespace Engine::Render
