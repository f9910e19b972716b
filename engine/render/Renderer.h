#pragma once
// OpenGL 3.3 core (OpenGL ES 3.0 / WebGL 2 in the browser) renderer driven by plain frame data.
//
//   Renderer r;                                  // a GL 3.3 core (or ES 3.0) context must be current
//   MeshId box = r.BuiltinMesh(Primitive::Box);
//   MaterialId red = r.CreateMaterial({.color = {1, 0.3f, 0.3f, 1}});
//   MeshInstance items[] = {{box, red, model}};
//   r.Render({.camera = cam, .meshes = items}, viewport, framebufferSize);
//
// Each frame: the sun's shadow map (one instanced draw per run of opaque instances of a mesh),
// the sky, opaque meshes grouped by (mesh, material) into one instanced draw per pair, world
// text, transparent meshes back to front, particles, then the UI on top. After the
// first frames have grown the internal buffers, Render() performs no heap allocation.
// Not thread-safe; call from the thread that owns the GL context.
#include <cstdint>
#include <filesystem>
#include <memory>

#include <glm/vec2.hpp>

#include "engine/render/FontAtlas.h"
#include "engine/render/Image.h"
#include "engine/render/MeshData.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderTypes.h"

namespace Engine::Render {

struct RendererOptions {
    std::filesystem::path fontFile;  // empty: the system font (FontAtlas::FindSystemFont)
};

class Renderer {
public:
    // Throws std::runtime_error when the context is older than GL 3.3 or a shader fails, and
    // FontError when the font cannot be loaded.
    explicit Renderer(const RendererOptions& options = {});
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    MeshId BuiltinMesh(Primitive primitive) const;
    // Throws std::invalid_argument naming the bad field (see CheckMeshData) or the unknown id.
    MeshId CreateMesh(const MeshData& mesh);
    void UpdateMesh(MeshId id, const MeshData& mesh);
    // False (and nothing happens) for an unknown id or a built-in mesh.
    bool DestroyMesh(MeshId id);
    bool HasMesh(MeshId id) const;

    MaterialId CreateMaterial(const MaterialDesc& desc);
    void UpdateMaterial(MaterialId id, const MaterialDesc& desc);  // throws std::invalid_argument for an unknown id
    bool DestroyMaterial(MaterialId id);
    const MaterialDesc* Material(MaterialId id) const;  // nullptr for an unknown id

    // Draws into the currently bound framebuffer of `framebufferSize` pixels: the area outside
    // `viewport` becomes the letterbox colour. Instances naming unknown meshes or materials are
    // skipped and counted in FrameStats::skipped.
    void Render(const FrameDesc& frame, Viewport viewport, glm::ivec2 framebufferSize);
    FrameStats LastStats() const;

    // Reads `viewport` (origin top-left, in the framebuffer of the last Render) from the
    // framebuffer bound for reading. Call before swapping buffers.
    Image ReadPixels(Viewport viewport) const;

    // Waits until the GPU has finished all submitted work (benchmarks, screenshots).
    void Finish();

    const FontAtlas& Font() const;
    // The first pending GL error code (0 when none); clears the error queue.
    std::uint32_t TakeGlError();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine::Render
