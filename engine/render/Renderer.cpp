/*
 * Draws one frame from a FrameDesc with OpenGL: it sorts and uploads the instances, renders a
 * depth map from the light, then paints sky, opaque meshes, transparent meshes, world labels,
 * particles and UI in that order. The constructor builds the programs, buffers, shadow map, font
 * texture and built-in meshes, so a GL context must be current from construction to destruction.
 * Impl holds the GL names and the scratch vectors that Render refills; one sorted draw list and
 * one instance buffer serve both the shadow pass and the mesh passes. ReadPixels relies on the
 * framebuffer size remembered by the latest Render.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Gl.h"
#include "engine/render/GlProgram.h"
#include "engine/render/MeshCheck.h"
#include "engine/render/ShadowFit.h"
#include "engine/render/ViewFit.h"
#include "engine/render/Shaders.h"
#include "engine/render/SlotMap.h"

namespace Engine::Render {
namespace {

// A mat4 attribute is fed as four vec4 columns at consecutive locations, which leaves 0 and 1 for
// position and normal.
constexpr GLuint kInstanceAttrib = 2;  // mat4 model takes locations 2..5
// Upper bound for the map's edge in texels; SetupShadowMap lowers it to the driver's texture
// limit.
constexpr int kShadowMapSize = 2048;
// Kept apart from unit 0, where the font atlas is bound, so neither binding displaces the other.
constexpr GLint kShadowUnit = 1;

// Plain GL names without a destructor: copies share the same objects, and they are freed by an
// explicit Impl::Release.
struct GpuMesh {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ebo = 0;
    GLsizei indexCount = 0;
    // Makes UpdateMesh and DestroyMesh refuse the mesh.
    bool builtin = false;
};

// Per-instance layout of a particle: two packed vec4 at byte offsets 0 and 16. SetupParticles and
// drawRange in Render both spell out this layout, so change all three together.
struct ParticleGpu {
    // xyz is the world position, w the diameter, already clamped to 0 or more.
    glm::vec4 centreSize;
    glm::vec4 color;
};

// One vertex format for glyphs and UI rectangles, so both go through one program and one buffer in
// layer order. params.x tells them apart: 0 for a glyph, 1 for a rectangle; the other fields
// change meaning with it.
struct OverlayVertex {
    glm::vec3 position;
    // Atlas coordinates for a glyph; for a rectangle, the offset from its centre in pixels.
    glm::vec2 uv;
    glm::vec4 color;
    // Outline colour for a glyph; for a rectangle, x holds the softness and the rest is 0.
    glm::vec4 outline;
    // Glyph: (0, outline threshold, 0, 0). Rectangle: (1, half width, half height, corner radius).
    glm::vec4 params;
};

// One instance of the frame, sortable into draw runs.
struct Entry {
    // Having the mesh in the high half sorts by mesh first, then material: mesh 2 with material 5
    // gives 0x0000000200000005.
    std::uint64_t key;  // mesh << 32 | material
    // Opaque instances hold -1 instead. A squared distance is not negative, so the sign is what
    // Render partitions on.
    float depth;        // squared distance to the camera (transparent ordering)
    // Position in FrameDesc::meshes; also breaks ties, because std::sort does not keep the order
    // of equal elements.
    std::uint32_t index;
};

// A run of consecutive instances with the same mesh and material. `first` indexes instanceData and
// `triangles` counts one instance. The pointers lead into the slot maps, so they are meant for the
// Render call that built them.
struct Draw {
    const GpuMesh* mesh;
    const MaterialDesc* material;
    std::uint32_t first;
    std::uint32_t count;
    int triangles;
};

// Streams `data` into a GL buffer whose capacity grows geometrically.
template <typename T>
void Upload(GLenum target, GLuint buffer, const std::vector<T>& data, std::size_t& capacity) {
    // `capacity` is in bytes and belongs to this one buffer; the caller keeps it between frames.
    const std::size_t bytes = data.size() * sizeof(T);
    glBindBuffer(target, buffer);
    // Empty data leaves the buffer bound but its old contents in place, so callers must not draw
    // from it in that case.
    if (bytes == 0) return;
    // With a capacity of 1000 bytes, a request for 1200 allocates 2000, while a request for 5000
    // allocates exactly 5000.
    if (bytes > capacity) capacity = std::max(bytes, capacity * 2);
    // Orphan then fill: the driver need not wait for the previous frame's draws.
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    // Fills just the used part; the bytes from there up to `capacity` are undefined.
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data.data());
}

float Saturate(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

// GL objects and working memory behind Renderer. The raw GL names below are deleted by ~Renderer,
// not by this struct, so a new one needs a matching delete there.
struct Renderer::Impl {
    FontAtlas font;
    GLuint fontTexture = 0;
    GlProgram sky, mesh, shadow, particle, overlay;
    GLuint shadowFbo = 0, shadowTexture = 0;
    // Edge length actually allocated, which can be below kShadowMapSize.
    int shadowSize = 0;
    // The sky draw reads no attributes, but a core profile context still needs some vertex array
    // bound to draw.
    GLuint emptyVao = 0;

    SlotMap<GpuMesh> meshes;
    SlotMap<MaterialDesc> materials;
    // Indexed by the numeric value of Primitive.
    std::array<MeshId, kPrimitiveCount> builtins{};
    // Interleaved position and normal floats, reused between mesh uploads.
    std::vector<float> uploadScratch;

    // One buffer of model matrices shared by the vertex arrays of the meshes; Render refills it
    // and the draws point into it by offset.
    GLuint instanceVbo = 0;
    std::size_t instanceCapacity = 0;
    GLuint particleVao = 0, particleCornerVbo = 0, particleVbo = 0;
    std::size_t particleCapacity = 0;
    GLuint overlayVao = 0, overlayVbo = 0, overlayEbo = 0;
    // overlayQuadsIndexed is the number of quads the index buffer covers so far; the two
    // capacities are in bytes.
    std::size_t overlayCapacity = 0, overlayIndexCapacity = 0, overlayQuadsIndexed = 0;

    // Per-frame scratch, reused so that a frame allocates nothing once warmed up.
    std::vector<Entry> entries;
    // Same order as `entries` after sorting, so a run is one contiguous slice.
    std::vector<glm::mat4> instanceData;
    std::vector<Draw> draws;
    std::vector<std::uint32_t> particleOrder;
    std::vector<float> particleDepth;
    std::vector<ParticleGpu> particleData;
    // World label vertices first, UI vertices after them, four per quad.
    std::vector<OverlayVertex> overlayVertices;
    std::vector<GlyphQuad> quads;
    // Packed sort keys: layer in the top 32 bits, bit 31 set for text, index in the low 31 bits.
    std::vector<std::uint64_t> uiOrder;

    FrameStats stats;
    // Stays zero until the first Render, which makes ReadPixels return an empty image before that.
    glm::ivec2 lastFramebuffer{0};

    // The constructor fills this by position, so the order of the members must match the order of
    // its Uniform() calls.
    struct MeshUniforms {
        int viewProj, color, emission, lit, toLight, lightColor, ambient, wrap, rim, cameraPos, fogColor, fog;
        int pattern, patternColor, patternScale, shadowMatrix, shadowMap, shadow;
    } mu{};
    // GL silently ignores a glUniform call with location -1, so that is a harmless starting value.
    int skyTop = -1, skyBottom = -1, skyTopElevation = -1, skyForward = -1, skyRight = -1, skyUp = -1;
    int shadowViewProj = -1;
    int particleViewProj = -1, particleRight = -1, particleUp = -1;
    int overlayMatrix = -1, overlayAtlas = -1;

    explicit Impl(FontAtlas f) : font(std::move(f)) {}

    // Replaces the whole contents of a mesh's buffers, reusing its GL names. It reads a normal for
    // each position, so `normals` must be at least as long as `positions`. Inside Impl this name
    // hides the streaming Upload template; Render, which is not a member of Impl, gets the
    // template.
    void Upload(GpuMesh& gpu, const MeshData& data) {
        uploadScratch.clear();
        uploadScratch.reserve(data.positions.size() * 6);
        for (std::size_t i = 0; i < data.positions.size(); ++i) {
            const glm::vec3& p = data.positions[i];
            const glm::vec3& n = data.normals[i];
            uploadScratch.insert(uploadScratch.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
        }
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uploadScratch.size() * sizeof(float)),
                     uploadScratch.empty() ? nullptr : uploadScratch.data(), GL_STATIC_DRAW);
        // The element buffer binding is stored in the bound vertex array. This is where the mesh's
        // vertex array gets its index buffer, so the vertex array has to be bound first;
        // MakeGpuMesh relies on it.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                     data.indices.empty() ? nullptr : data.indices.data(), GL_STATIC_DRAW);
        gpu.indexCount = static_cast<GLsizei>(data.indices.size());
        // Unbound so that a later element buffer binding cannot change this mesh's vertex array.
        glBindVertexArray(0);
    }

    // Creates the GL objects of a mesh and fills them through Upload. Positions and normals get
    // fixed attribute pointers; the instance columns are just enabled here, because their offset
    // differs per draw and is set right before drawing.
    GpuMesh MakeGpuMesh(const MeshData& data) {
        GpuMesh gpu;
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ebo);
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        glEnableVertexAttribArray(0);
        // Six floats per vertex make a stride of 24 bytes, with the normal starting at byte 12.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        for (GLuint c = 0; c < 4; ++c) {
            glEnableVertexAttribArray(kInstanceAttrib + c);
            // A divisor of 1 advances the matrix once per instance instead of once per vertex.
            glVertexAttribDivisor(kInstanceAttrib + c, 1);
        }
        glBindVertexArray(0);
        Upload(gpu, data);
        return gpu;
    }

    // Leaves the stale names in `gpu`, so the caller has to drop the entry afterwards, as
    // DestroyMesh does.
    static void Release(GpuMesh& gpu) {
        glDeleteVertexArrays(1, &gpu.vao);
        glDeleteBuffers(1, &gpu.vbo);
        glDeleteBuffers(1, &gpu.ebo);
    }

    // Creates a depth-only framebuffer whose texture can be sampled with depth comparison. Throws
    // std::runtime_error if the driver reports it incomplete.
    void SetupShadowMap() {
        GLint maxSize = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
        shadowSize = std::min(kShadowMapSize, static_cast<int>(maxSize));
        glGenTextures(1, &shadowTexture);
        glBindTexture(GL_TEXTURE_2D, shadowTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize, shadowSize, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Lookups return the result of comparing a reference depth with the stored one. Together
        // with linear filtering this typically blends neighbouring comparison results, which
        // softens shadow edges.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenFramebuffers(1, &shadowFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
        const GLenum none = GL_NONE;
        // There is no colour attachment, so drawing and reading colour are switched off; desktop
        // GL 3.3 may otherwise call the framebuffer incomplete.
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        // Goes back to framebuffer 0 before the status check, so it is bound on the throwing path
        // as well.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            throw std::runtime_error("renderer: the shadow map framebuffer is incomplete (status " +
                                     std::to_string(status) + ")");
        }
    }

    // Depth of the opaque instances seen from the sun. Instances are sorted by mesh first, so the
    // runs of one mesh (whatever their materials) are one instanced draw.
    void DrawShadowMap(const glm::mat4& lightViewProj, std::size_t opaqueDraws) {
        // Leaves this framebuffer and its viewport set; Render binds its own target and viewport
        // again afterwards.
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glViewport(0, 0, shadowSize, shadowSize);
        // glClear obeys the depth mask, so writes must be on before the clear.
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        // Both sides of a triangle cast, so open or thin meshes throw a shadow whichever way they
        // face the light.
        glDisable(GL_CULL_FACE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pushes the stored depth away from the light, more on steep slopes, so lit surfaces do
        // not shadow themselves. Larger values detach shadows from their casters.
        glPolygonOffset(1.5f, 2.0f);
        glUseProgram(shadow.Id());
        glUniformMatrix4fv(shadowViewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj));
        // Merges neighbouring draws of one mesh: runs of 3 and 2 instances with different
        // materials become a single call for 5. This works because their matrices lie next to each
        // other in the instance buffer.
        for (std::size_t d = 0; d < opaqueDraws;) {
            const Draw& first = draws[d];
            std::uint32_t count = first.count;
            std::size_t next = d + 1;
            for (; next < opaqueDraws && draws[next].mesh == first.mesh; ++next) count += draws[next].count;
            glBindVertexArray(first.mesh->vao);
            glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
            for (GLuint c = 0; c < 4; ++c) {
                // GL 3.3 has no base instance parameter, so the pointers are moved instead: for
                // first = 3, column 1 starts at byte 3 * 64 + 16 = 208.
                glVertexAttribPointer(kInstanceAttrib + c, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                                      reinterpret_cast<void*>(first.first * sizeof(glm::mat4) + c * sizeof(glm::vec4)));
            }
            glDrawElementsInstanced(GL_TRIANGLES, first.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                    static_cast<GLsizei>(count));
            stats.drawCalls++;
            stats.shadowDraws++;
            // Shadow triangles count towards the frame's total, so a casting mesh is counted here
            // and again in the mesh pass.
            stats.triangles += first.triangles * static_cast<int>(count);
            d = next;
        }
        // Left on, the offset would also shift the depths of the visible meshes.
        glDisable(GL_POLYGON_OFFSET_FILL);
    }

    void SetupParticles() {
        glGenVertexArrays(1, &particleVao);
        glGenBuffers(1, &particleCornerVbo);
        glGenBuffers(1, &particleVbo);
        glBindVertexArray(particleVao);
        // A unit square listed around its edge, the order a four-vertex triangle fan needs.
        const float corners[8] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
        glBindBuffer(GL_ARRAY_BUFFER, particleCornerVbo);
        glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
        glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleGpu), nullptr);
        // Centre, size and colour advance once per particle, while the corners advance per vertex.
        // drawRange later moves these two pointers but relies on the divisors set here.
        glVertexAttribDivisor(1, 1);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleGpu), reinterpret_cast<void*>(sizeof(glm::vec4)));
        glVertexAttribDivisor(2, 1);
        glBindVertexArray(0);
    }

    void SetupOverlay() {
        glGenVertexArrays(1, &overlayVao);
        glGenBuffers(1, &overlayVbo);
        glGenBuffers(1, &overlayEbo);
        glBindVertexArray(overlayVao);
        glBindBuffer(GL_ARRAY_BUFFER, overlayVbo);
        // Offsets come from offsetof, so fields may be reordered freely, but a changed component
        // count must be repeated in the calls below.
        const GLsizei stride = sizeof(OverlayVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(OverlayVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(OverlayVertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(OverlayVertex, color)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(OverlayVertex, outline)));
        glEnableVertexAttribArray(4);
        glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(OverlayVertex, params)));
        // Recorded in the vertex array, so DrawOverlayRange needs nothing but overlayVao bound to
        // find its indices.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayEbo);
        glBindVertexArray(0);
    }

    // Index buffer of quads (0 1 2, 0 2 3) for at least `quads` quads; grows rarely.
    void EnsureQuadIndices(std::size_t quadCount) {
        // The pattern does not depend on the quads' contents, so a buffer that is already long
        // enough can be kept.
        if (quadCount <= overlayQuadsIndexed) return;
        // At least doubles, starting at 1024: with 1024 quads indexed, a request for 1500 builds
        // 2048.
        std::size_t target = std::max<std::size_t>(quadCount, std::max<std::size_t>(overlayQuadsIndexed * 2, 1024));
        std::vector<std::uint32_t> indices;
        indices.reserve(target * 6);
        for (std::uint32_t q = 0; q < target; ++q) {
            // Quad 2 starts at vertex 8 and gets the indices 8 9 10, 8 10 11. Vertices must
            // therefore be appended four at a time, in order around the quad.
            const std::uint32_t b = q * 4;
            indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        }
        glBindVertexArray(overlayVao);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayEbo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        glBindVertexArray(0);
        overlayQuadsIndexed = target;
    }

    // Appends glyph quads placed by `toTarget` (model matrix for world text, a translation in
    // viewport pixels for UI text); world text flips y so that it reads upright with +Y up.
    void AddGlyphs(std::string_view text, int align, const glm::mat4& toTarget, float size, glm::vec4 color,
                   glm::vec4 outlineColor, float outline, bool flipY) {
        quads.clear();
        font.Layout(text, align, quads);
        // Converts the outline from a fraction of the em size into the atlas's distance units,
        // after limiting it to 0.16.
        const float threshold = std::clamp(outline, 0.0f, 0.16f) * font.SdfPerUnit();
        const glm::vec4 params(0.0f, threshold, 0.0f, 0.0f);
        // Layout's y grows downwards, as in viewport pixels, so UI text keeps the sign.
        const float ySign = flipY ? -1.0f : 1.0f;
        for (const GlyphQuad& q : quads) {
            // Corners and uvs run in the same order around the quad, which EnsureQuadIndices'
            // pattern expects.
            const glm::vec2 corners[4] = {{q.min.x, q.min.y}, {q.max.x, q.min.y}, {q.max.x, q.max.y}, {q.min.x, q.max.y}};
            const glm::vec2 uvs[4] = {{q.uvMin.x, q.uvMin.y}, {q.uvMax.x, q.uvMin.y}, {q.uvMax.x, q.uvMax.y},
                                      {q.uvMin.x, q.uvMax.y}};
            for (int k = 0; k < 4; ++k) {
                // w is dropped below, so `toTarget` has to be affine; a projection belongs in the
                // overlay matrix uniform.
                const glm::vec4 p = toTarget * glm::vec4(corners[k].x * size, corners[k].y * size * ySign, 0.0f, 1.0f);
                overlayVertices.push_back({glm::vec3(p), uvs[k], color, outlineColor, params});
            }
        }
        stats.glyphs += static_cast<int>(quads.size());
    }

    // Appends one quad for a rectangle, or nothing when its width or height is zero or negative,
    // so the vertex count can be lower than the number of rectangles suggests.
    void AddRect(const UiRect& r) {
        const glm::vec2 halfSize(std::max(r.rect.z, 0.0f) * 0.5f, std::max(r.rect.w, 0.0f) * 0.5f);
        if (halfSize.x <= 0.0f || halfSize.y <= 0.0f) return;
        const glm::vec2 centre(r.rect.x + halfSize.x, r.rect.y + halfSize.y);
        // A 100 x 20 rectangle with radius 30 gets radius 10, which turns its short sides into
        // half circles.
        const float radius = std::clamp(r.cornerRadius, 0.0f, std::min(halfSize.x, halfSize.y));
        const float softness = std::max(r.softness, 0.0f);
        // The quad is larger than the rectangle so that the soft edge has pixels to fade into: 100
        // x 20 with softness 8 has half size (50, 10) and extent (55, 15).
        const glm::vec2 extent = halfSize + glm::vec2(softness * 0.5f + 1.0f);
        const glm::vec4 params(1.0f, halfSize.x, halfSize.y, radius);
        const glm::vec4 extra(softness, 0.0f, 0.0f, 0.0f);
        const glm::vec2 signs[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const glm::vec2& s : signs) {
            // Interpolated across the quad, this gives each pixel its offset from the rectangle's
            // centre.
            const glm::vec2 local = s * extent;
            overlayVertices.push_back({glm::vec3(centre + local, 0.0f), local, r.color, extra, params});
        }
    }

    // Draws a slice of overlayVertices. The caller must have bound the overlay program, its
    // matrix, the blend state and overlayVao; both arguments must be multiples of 4.
    void DrawOverlayRange(std::size_t firstVertex, std::size_t vertexCount) {
        if (vertexCount == 0) return;
        const std::size_t quadsInRange = vertexCount / 4;
        // Maps vertices to indices: firstVertex 8 is quad 2, so drawing starts at index 12, byte
        // 48.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quadsInRange * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(firstVertex / 4 * 6 * sizeof(std::uint32_t)));
        stats.drawCalls++;
        stats.triangles += static_cast<int>(quadsInRange * 2);
    }
};

// Sets up everything that lasts longer than a frame. Throws std::runtime_error for a context that
// is too old, before any GL object is created.
Renderer::Renderer(const RendererOptions& options) {
    // Versions are encoded as major * 10 + minor, so 33 prints as 3.3.
    if (const int version = Gl::ContextVersion(); version < Gl::kRequiredVersion) {
        throw std::runtime_error(std::string("renderer: ") + Gl::kApiName + " " + std::to_string(Gl::kRequiredVersion / 10) +
                                 "." + std::to_string(Gl::kRequiredVersion % 10) + " or newer is required, the context has " +
                                 std::to_string(version / 10) + "." + std::to_string(version % 10));
    }
    impl_ = std::make_unique<Impl>(options.fontFile.empty() ? FontAtlas::LoadSystemFont() : FontAtlas(options.fontFile));
    Impl& m = *impl_;
    m.sky = GlProgram("sky", Shaders::kSkyVertex, Shaders::kSkyFragment);
    m.mesh = GlProgram("mesh", Shaders::kMeshVertex, Shaders::kMeshFragment);
    m.shadow = GlProgram("shadow", Shaders::kShadowVertex, Shaders::kShadowFragment);
    m.particle = GlProgram("particle", Shaders::kParticleVertex, Shaders::kParticleFragment);
    m.overlay = GlProgram("overlay", Shaders::kOverlayVertex, Shaders::kOverlayFragment);
    // Filled by position: keep this list in the order of MeshUniforms' members.
    m.mu = {m.mesh.Uniform("uViewProj"), m.mesh.Uniform("uColor"),      m.mesh.Uniform("uEmission"),
            m.mesh.Uniform("uLit"),      m.mesh.Uniform("uToLight"),   m.mesh.Uniform("uLightColor"),
            m.mesh.Uniform("uAmbient"),  m.mesh.Uniform("uWrap"),      m.mesh.Uniform("uRim"),
            m.mesh.Uniform("uCameraPos"), m.mesh.Uniform("uFogColor"), m.mesh.Uniform("uFog"),
            m.mesh.Uniform("uPattern"),  m.mesh.Uniform("uPatternColor"), m.mesh.Uniform("uPatternScale"),
            m.mesh.Uniform("uShadowMatrix"), m.mesh.Uniform("uShadowMap"), m.mesh.Uniform("uShadow")};
    m.skyTop = m.sky.Uniform("uTop");
    m.skyBottom = m.sky.Uniform("uBottom");
    m.skyTopElevation = m.sky.Uniform("uTopElevation");
    m.skyForward = m.sky.Uniform("uForward");
    m.skyRight = m.sky.Uniform("uRight");
    m.skyUp = m.sky.Uniform("uUp");
    m.shadowViewProj = m.shadow.Uniform("uLightViewProj");
    m.particleViewProj = m.particle.Uniform("uViewProj");
    m.particleRight = m.particle.Uniform("uRight");
    m.particleUp = m.particle.Uniform("uUp");
    m.overlayMatrix = m.overlay.Uniform("uMatrix");
    m.overlayAtlas = m.overlay.Uniform("uAtlas");

    glGenVertexArrays(1, &m.emptyVao);
    // Must come before the MakeGpuMesh calls below, which bind instanceVbo.
    glGenBuffers(1, &m.instanceVbo);
    m.SetupShadowMap();
    m.SetupParticles();
    m.SetupOverlay();
    m.EnsureQuadIndices(1024);

    glGenTextures(1, &m.fontTexture);
    glBindTexture(GL_TEXTURE_2D, m.fontTexture);
    // Atlas rows are tightly packed single bytes. With the default alignment of 4, a 510 pixel
    // wide row would be read as 512 bytes and the glyphs would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, m.font.Width(), m.font.Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 m.font.Pixels().data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    for (int i = 0; i < kPrimitiveCount; ++i) {
        GpuMesh gpu = m.MakeGpuMesh(MakePrimitive(static_cast<Primitive>(i)));
        // Marked before insertion, so the stored copy carries the flag.
        gpu.builtin = true;
        m.builtins[static_cast<std::size_t>(i)] = m.meshes.Insert(gpu);
    }
}

// Deletes the raw GL names, so the context that created them must still be current.
Renderer::~Renderer() {
    if (!impl_) return;
    Impl& m = *impl_;
    // Covers the built-in meshes as well as those from CreateMesh that were not destroyed.
    m.meshes.ForEach([](GpuMesh& gpu) { Impl::Release(gpu); });
    glDeleteTextures(1, &m.fontTexture);
    glDeleteFramebuffers(1, &m.shadowFbo);
    glDeleteTextures(1, &m.shadowTexture);
    glDeleteVertexArrays(1, &m.emptyVao);
    glDeleteBuffers(1, &m.instanceVbo);
    glDeleteVertexArrays(1, &m.particleVao);
    glDeleteBuffers(1, &m.particleCornerVbo);
    glDeleteBuffers(1, &m.particleVbo);
    glDeleteVertexArrays(1, &m.overlayVao);
    glDeleteBuffers(1, &m.overlayVbo);
    glDeleteBuffers(1, &m.overlayEbo);
}

// A value outside the table gives kNoId, which Render counts as skipped instead of drawing.
MeshId Renderer::BuiltinMesh(Primitive primitive) const {
    const auto i = static_cast<std::size_t>(primitive);
    return i < impl_->builtins.size() ? impl_->builtins[i] : kNoId;
}

// Throws std::invalid_argument for rejected data, before any GL object is made.
MeshId Renderer::CreateMesh(const MeshData& mesh) {
    if (std::string problem = CheckMeshData(mesh); !problem.empty()) throw std::invalid_argument("CreateMesh: " + problem);
    return impl_->meshes.Insert(impl_->MakeGpuMesh(mesh));
}

// Refills the existing buffers, so the id stays the same and instances using it show the new
// geometry from the next Render on.
void Renderer::UpdateMesh(MeshId id, const MeshData& mesh) {
    GpuMesh* gpu = impl_->meshes.Find(id);
    if (!gpu || gpu->builtin) throw std::invalid_argument("UpdateMesh: unknown or built-in mesh id " + std::to_string(id));
    // Checked before the upload, so rejected data leaves the old geometry untouched.
    if (std::string problem = CheckMeshData(mesh); !problem.empty()) throw std::invalid_argument("UpdateMesh: " + problem);
    impl_->Upload(*gpu, mesh);
}

// Returns false for an unknown or built-in id instead of throwing as UpdateMesh does.
bool Renderer::DestroyMesh(MeshId id) {
    GpuMesh* gpu = impl_->meshes.Find(id);
    if (!gpu || gpu->builtin) return false;
    // `gpu` points into the slot map, so the GL objects are freed before the slot is removed.
    Impl::Release(*gpu);
    impl_->meshes.Remove(id);
    return true;
}

bool Renderer::HasMesh(MeshId id) const { return impl_->meshes.Find(id) != nullptr; }

// Values are stored as given; Render limits alpha and patternScale when it draws.
MaterialId Renderer::CreateMaterial(const MaterialDesc& desc) { return impl_->materials.Insert(desc); }

// Render reads the stored description on each call, so the change shows in the next frame. An
// unknown id throws.
void Renderer::UpdateMaterial(MaterialId id, const MaterialDesc& desc) {
    MaterialDesc* m = impl_->materials.Find(id);
    if (!m) throw std::invalid_argument("UpdateMaterial: unknown material id " + std::to_string(id));
    *m = desc;
}

bool Renderer::DestroyMaterial(MaterialId id) { return impl_->materials.Remove(id).has_value(); }

// Points at the stored material rather than a copy, so do not hold it across DestroyMaterial.
const MaterialDesc* Renderer::Material(MaterialId id) const { return impl_->materials.Find(id); }

// All zero after a Render whose viewport was empty, since that returns before drawing.
FrameStats Renderer::LastStats() const { return impl_->stats; }

void Renderer::Finish() { glFinish(); }

const FontAtlas& Renderer::Font() const { return impl_->font; }

// Empties GL's error queue and returns the oldest error, or 0 if there was none, so old errors do
// not show up in the next check.
std::uint32_t Renderer::TakeGlError() {
    std::uint32_t first = 0;
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
        if (!first) first = e;
    }
    return first;
}

// Draws the frame into whichever framebuffer is bound for drawing on entry. Instance data and the
// shadow map come first, then the sky; the overlay vertices are gathered before the mesh passes
// because world labels and UI share one upload.
void Renderer::Render(const FrameDesc& frame, Viewport viewport, glm::ivec2 framebufferSize) {
    Impl& m = *impl_;
    m.stats = {};
    m.lastFramebuffer = framebufferSize;
    GLint target = 0;
    // Remembered because the shadow pass binds its own framebuffer.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);

    // A scissor rectangle left on by other code would cut off the clear.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, framebufferSize.x, framebufferSize.y);
    glClearColor(frame.letterboxColor.r, frame.letterboxColor.g, frame.letterboxColor.b, 1.0f);
    // With depth writes off, glClear would leave the previous frame's depth in place.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The letterbox colour is already painted by now; going on would divide by a zero height.
    if (viewport.width <= 0 || viewport.height <= 0) return;

    // Camera.
    const CameraDesc& cam = frame.camera;
    const float aspect = static_cast<float>(viewport.width) / static_cast<float>(viewport.height);
    // std::clamp passes NaN through, so a non-finite angle is replaced by 60 degrees first.
    const float fov = FitFovY(glm::radians(std::clamp(std::isfinite(cam.fovY) ? cam.fovY : 60.0f, 1.0f, 179.0f)), aspect);
    // A perspective projection needs 0 < near < far: near 0.1 with far 0.05 ends up with far 100.
    const float nearZ = cam.nearZ > 0.0f ? cam.nearZ : 0.1f;
    const float farZ = cam.farZ > nearZ ? cam.farZ : nearZ * 1000.0f;
    // The columns are the camera's right, up and backward axes. Normalizing first keeps them unit
    // length for a quaternion that has drifted.
    const glm::mat3 camRot = glm::mat3_cast(glm::normalize(cam.rotation));
    const glm::mat4 view = glm::lookAt(cam.position, cam.position - camRot[2], camRot[1]);
    const glm::mat4 viewProj = glm::perspective(fov, aspect, nearZ, farZ) * view;

    // Mesh instances: opaque grouped by (mesh, material), transparent back to front.
    m.entries.clear();
    for (std::size_t i = 0; i < frame.meshes.size(); ++i) {
        const MeshInstance& inst = frame.meshes[i];
        const MaterialDesc* mat = m.materials.Find(inst.material);
        // Bad ids are dropped here, so the lookups for the draw list below can rely on finding
        // both objects.
        if (!m.meshes.Find(inst.mesh) || !mat) {
            m.stats.skipped++;
            continue;
        }
        // Measured to the model's origin, not its nearest point, so large or interpenetrating
        // transparent meshes may still blend in the wrong order.
        const glm::vec3 d = glm::vec3(inst.model[3]) - cam.position;
        m.entries.push_back({(std::uint64_t{inst.mesh} << 32) | inst.material, mat->transparent ? glm::dot(d, d) : -1.0f,
                             static_cast<std::uint32_t>(i)});
    }
    // std::partition may shuffle each side; the index tie-breaks in the two sorts make the result
    // repeatable.
    const auto firstTransparent = std::partition(m.entries.begin(), m.entries.end(),
                                                 [](const Entry& e) { return e.depth < 0.0f; });
    std::sort(m.entries.begin(), firstTransparent, [](const Entry& a, const Entry& b) {
        return a.key != b.key ? a.key < b.key : a.index < b.index;
    });
    // Farthest first, so nearer transparent surfaces blend over those behind them.
    std::sort(firstTransparent, m.entries.end(), [](const Entry& a, const Entry& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.index < b.index;
    });
    const auto opaqueCount = static_cast<std::size_t>(firstTransparent - m.entries.begin());

    m.instanceData.clear();
    m.draws.clear();
    for (std::size_t i = 0; i < m.entries.size(); ++i) {
        const Entry& e = m.entries[i];
        const MeshInstance& inst = frame.meshes[e.index];
        m.instanceData.push_back(inst.model);
        // Transparent instances merge just when they are neighbours after the depth sort: A, B, A
        // makes three draws. The opaqueCount test keeps a run from crossing the opaque border,
        // which the passes below split on.
        const bool sameRun = i > 0 && i != opaqueCount && m.entries[i - 1].key == e.key;
        if (sameRun) {
            m.draws.back().count++;
        } else {
            const GpuMesh* gpu = m.meshes.Find(inst.mesh);
            m.draws.push_back({gpu, m.materials.Find(inst.material), static_cast<std::uint32_t>(i), 1,
                               static_cast<int>(gpu->indexCount / 3)});
        }
    }
    // Uploaded once and read by both the shadow pass and the mesh passes.
    Upload(GL_ARRAY_BUFFER, m.instanceVbo, m.instanceData, m.instanceCapacity);

    // Lighting and the shadow map, drawn before the frame's own target is touched again.
    const LightDesc& light = frame.light;
    const float lightLength = glm::length(light.direction);
    // A direction too short to normalize falls back to light from straight above.
    const glm::vec3 toLight = lightLength > 1e-6f ? -light.direction / lightLength : glm::vec3(0.0f, 1.0f, 0.0f);
    const float shadowStrength = Saturate(light.shadow);
    glm::mat4 shadowMatrix(1.0f);
    // Without opaque casters the map would stay empty, so the pass is skipped and the strength
    // sent to the shader is 0.
    const bool shadowed = shadowStrength > 0.0f && opaqueCount > 0;
    if (shadowed) {
        const glm::mat4 lightViewProj = FitShadow(cam, aspect, toLight, light.shadowDistance, m.shadowSize);
        // Opaque runs sit at the front of `draws`, so this counts up to the first one that starts
        // at or past opaqueCount.
        std::size_t opaqueDraws = 0;
        while (opaqueDraws < m.draws.size() && m.draws[opaqueDraws].first < opaqueCount) ++opaqueDraws;
        m.DrawShadowMap(lightViewProj, opaqueDraws);
        // Clip space to the map's 0..1 texture and depth range.
        const glm::mat4 toMap = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
        // Halving and then adding 0.5 sends -1 to 0 and 1 to 1 on each axis.
        shadowMatrix = toMap * lightViewProj;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    // GL measures from the bottom: in an 800 pixel high framebuffer, y = 50 with height 600
    // becomes 150.
    glViewport(viewport.x, framebufferSize.y - viewport.y - viewport.height, viewport.width, viewport.height);

    // Sky.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(m.sky.Id());
    glUniform3fv(m.skyTop, 1, glm::value_ptr(frame.sky.top));
    glUniform3fv(m.skyBottom, 1, glm::value_ptr(frame.sky.bottom));
    const float tanY = std::tan(fov * 0.5f);
    // The sine of the elevation at the middle of the view's top edge. A level camera with a 60
    // degree fov gives 0.577 / 1.155 = 0.5. The lower clamp keeps it positive when the camera
    // looks down.
    const float topEdgeElevation = glm::normalize(-camRot[2] + camRot[1] * tanY).y;
    glUniform1f(m.skyTopElevation, std::clamp(topEdgeElevation, 0.02f, 1.0f));
    glUniform3fv(m.skyForward, 1, glm::value_ptr(-camRot[2]));
    // Right and up are scaled to the view's half extents, so forward + x * right + y * up with x
    // and y in -1..1 is the ray through a pixel.
    glUniform3fv(m.skyRight, 1, glm::value_ptr(camRot[0] * (tanY * aspect)));
    glUniform3fv(m.skyUp, 1, glm::value_ptr(camRot[1] * tanY));
    glBindVertexArray(m.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    m.stats.drawCalls++;
    m.stats.triangles++;


    // Text vertices for the whole frame: world labels first, then the UI in layer order.
    m.overlayVertices.clear();
    for (const WorldText& label : frame.labels) {
        m.AddGlyphs(label.text, 0, label.model, label.size, label.color, label.outlineColor, label.outline, true);
    }
    // Marks where the UI begins; the two parts are drawn at different times with different
    // matrices.
    const std::size_t worldVertices = m.overlayVertices.size();
    m.uiOrder.clear();
    // Flipping the sign bit makes unsigned order match signed order: -1 becomes 0x7FFFFFFF, 0
    // becomes 0x80000000 and 1 becomes 0x80000001.
    const auto layerKey = [](int layer) { return static_cast<std::uint64_t>(static_cast<std::uint32_t>(layer) ^ 0x80000000u); };
    for (std::size_t i = 0; i < frame.ui.size(); ++i) m.uiOrder.push_back((layerKey(frame.ui[i].layer) << 32) | i);
    for (std::size_t i = 0; i < frame.uiText.size(); ++i) {
        // Bit 31 puts text after the rectangles of its layer; within one kind the low bits keep
        // the caller's order.
        m.uiOrder.push_back((layerKey(frame.uiText[i].layer) << 32) | (std::uint64_t{1} << 31) | i);
    }
    std::sort(m.uiOrder.begin(), m.uiOrder.end());
    const glm::mat4 identity(1.0f);
    for (const std::uint64_t key : m.uiOrder) {
        const std::size_t index = key & 0x7FFFFFFFu;
        if (key & (std::uint64_t{1} << 31)) {
            const UiText& t = frame.uiText[index];
            const glm::mat4 place = glm::translate(identity, glm::vec3(t.position, 0.0f));
            m.AddGlyphs(t.text, std::clamp(t.align, -1, 1), place, t.size, t.color, t.outlineColor, t.outline, false);
        } else {
            m.AddRect(frame.ui[index]);
        }
    }
    // Taken from the vertices themselves, because empty rectangles and texts may add none.
    const std::size_t uiVertices = m.overlayVertices.size() - worldVertices;
    // One index buffer covers world and UI quads together, so it is sized for the whole frame
    // before either is drawn.
    m.EnsureQuadIndices(m.overlayVertices.size() / 4);
    Upload(GL_ARRAY_BUFFER, m.overlayVbo, m.overlayVertices, m.overlayCapacity);

    // Lighting uniforms.
    const glm::vec3 lightColor = light.color * std::max(light.intensity, 0.0f);
    glUseProgram(m.mesh.Id());
    glUniformMatrix4fv(m.mu.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(m.mu.toLight, 1, glm::value_ptr(toLight));
    glUniform3fv(m.mu.lightColor, 1, glm::value_ptr(lightColor));
    glUniform3fv(m.mu.ambient, 1, glm::value_ptr(light.ambient));
    glUniform1f(m.mu.wrap, std::max(light.wrap, 0.0f));
    glUniform1f(m.mu.rim, std::max(light.rim, 0.0f));
    glUniform3fv(m.mu.cameraPos, 1, glm::value_ptr(cam.position));
    glUniform3fv(m.mu.fogColor, 1, glm::value_ptr(frame.sky.bottom));
    glUniform2f(m.mu.fog, frame.sky.fogStart, frame.sky.fogEnd);
    glUniformMatrix4fv(m.mu.shadowMatrix, 1, GL_FALSE, glm::value_ptr(shadowMatrix));
    // Unit 0 is made active again right after, so later texture bindings do not replace the shadow
    // map.
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, m.shadowTexture);
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(m.mu.shadowMap, kShadowUnit);
    // The filter spans about 3 cm of road; the bias a couple of depth steps of the box.
    const float filterRadius = 1.6f / static_cast<float>(std::max(m.shadowSize, 1));
    // Strength, filter radius and depth bias. The radius is 1.6 texels in texture coordinates,
    // about 0.00078 for a 2048 map; strength 0 goes with the identity matrix of an unshadowed
    // frame.
    glUniform3f(m.mu.shadow, shadowed ? shadowStrength : 0.0f, filterRadius, 0.0005f);

    // Draws the runs [from, to). It sets the per-material uniforms itself but expects the mesh
    // program, depth, cull and blend state to be in place.
    const auto drawMeshes = [&](std::size_t from, std::size_t to) {
        for (std::size_t d = from; d < to; ++d) {
            const Draw& draw = m.draws[d];
            const MaterialDesc& mat = *draw.material;
            glBindVertexArray(draw.mesh->vao);
            glBindBuffer(GL_ARRAY_BUFFER, m.instanceVbo);
            for (GLuint c = 0; c < 4; ++c) {
                glVertexAttribPointer(kInstanceAttrib + c, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                                      reinterpret_cast<void*>(draw.first * sizeof(glm::mat4) + c * sizeof(glm::vec4)));
            }
            // An opaque material's alpha is ignored and sent as 1.
            const glm::vec4 color(mat.color.r, mat.color.g, mat.color.b, mat.transparent ? Saturate(mat.color.a) : 1.0f);
            glUniform4fv(m.mu.color, 1, glm::value_ptr(color));
            glUniform3fv(m.mu.emission, 1, glm::value_ptr(mat.emission));
            glUniform1i(m.mu.lit, mat.lit ? 1 : 0);
            glUniform1i(m.mu.pattern, static_cast<int>(mat.pattern));
            glUniform3fv(m.mu.patternColor, 1, glm::value_ptr(mat.patternColor));
            // Keeps a zero or negative scale from reaching the shader.
            glUniform1f(m.mu.patternScale, std::max(mat.patternScale, 1e-3f));
            glDrawElementsInstanced(GL_TRIANGLES, draw.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                    static_cast<GLsizei>(draw.count));
            m.stats.drawCalls++;
            m.stats.meshDraws++;
            m.stats.instances += static_cast<int>(draw.count);
            m.stats.triangles += draw.triangles * static_cast<int>(draw.count);
        }
    };
    // Stays at the end when nothing is transparent, which makes the second drawMeshes call empty.
    std::size_t firstTransparentDraw = m.draws.size();
    for (std::size_t d = 0; d < m.draws.size(); ++d) {
        if (m.draws[d].first >= opaqueCount) {
            firstTransparentDraw = d;
            break;
        }
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    drawMeshes(0, firstTransparentDraw);

    // Transparent meshes.
    glEnable(GL_BLEND);
    // Meshes blend with plain alpha, while the label, particle and UI passes below use GL_ONE,
    // which expects colour already multiplied by alpha.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Depth testing stays on, so opaque meshes still hide these, but transparent surfaces do not
    // block what is drawn after them.
    glDepthMask(GL_FALSE);
    drawMeshes(firstTransparentDraw, m.draws.size());

    // World labels after transparent panels, so a label on a glass gate stays crisp:
    // depth-tested against opaque geometry, not depth-writing, double-sided.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glUseProgram(m.overlay.Id());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m.fontTexture);
    glUniform1i(m.overlayAtlas, 0);
    // World labels go through the camera; the UI pass later sets an orthographic matrix on the
    // same program.
    glUniformMatrix4fv(m.overlayMatrix, 1, GL_FALSE, glm::value_ptr(viewProj));
    glBindVertexArray(m.overlayVao);
    m.DrawOverlayRange(0, worldVertices);

    // Particles: alpha-blended ones back to front, then additive ones.
    if (!frame.particles.empty()) {
        m.particleOrder.clear();
        m.particleDepth.clear();
        std::size_t additive = 0;
        for (std::size_t i = 0; i < frame.particles.size(); ++i) {
            const Billboard& b = frame.particles[i];
            const glm::vec3 d = b.position - cam.position;
            // Indexed by the particle's place in the frame, not its sorted place, so the
            // comparator can look it up.
            m.particleDepth.push_back(glm::dot(d, d));
            m.particleOrder.push_back(static_cast<std::uint32_t>(i));
            if (b.additive) additive++;
        }
        std::sort(m.particleOrder.begin(), m.particleOrder.end(), [&](std::uint32_t a, std::uint32_t b) {
            const bool addA = frame.particles[a].additive, addB = frame.particles[b].additive;
            // Alpha-blended particles come first, so each kind is one contiguous range.
            if (addA != addB) return !addA;
            if (m.particleDepth[a] != m.particleDepth[b]) return m.particleDepth[a] > m.particleDepth[b];
            return a < b;
        });
        m.particleData.clear();
        for (const std::uint32_t i : m.particleOrder) {
            const Billboard& b = frame.particles[i];
            // A negative size becomes 0, which leaves a quad without area.
            m.particleData.push_back({glm::vec4(b.position, std::max(b.size, 0.0f)), b.color});
        }
        Upload(GL_ARRAY_BUFFER, m.particleVbo, m.particleData, m.particleCapacity);
        glDisable(GL_CULL_FACE);
        glUseProgram(m.particle.Id());
        glUniformMatrix4fv(m.particleViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniform3fv(m.particleRight, 1, glm::value_ptr(camRot[0]));
        glUniform3fv(m.particleUp, 1, glm::value_ptr(camRot[1]));
        glBindVertexArray(m.particleVao);
        // With 10 particles of which 3 are additive, 0..6 are blended and 7..9 additive.
        const std::size_t blended = frame.particles.size() - additive;
        const auto drawRange = [&](std::size_t first, std::size_t count) {
            if (count == 0) return;
            glBindBuffer(GL_ARRAY_BUFFER, m.particleVbo);
            // Moves the instance data to the start of the range: for first = 7 the centres begin
            // at byte 224 and the colours at 240.
            glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleGpu),
                                  reinterpret_cast<void*>(first * sizeof(ParticleGpu)));
            glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleGpu),
                                  reinterpret_cast<void*>(first * sizeof(ParticleGpu) + sizeof(glm::vec4)));
            // Four fan vertices form two triangles per particle.
            glDrawArraysInstanced(GL_TRIANGLE_FAN, 0, 4, static_cast<GLsizei>(count));
            m.stats.drawCalls++;
            m.stats.triangles += static_cast<int>(count * 2);
        };
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        drawRange(0, blended);
        // Adding the full source without dimming the target gives the same sum in any order, so
        // the depth sort matters just for the blended range.
        glBlendFunc(GL_ONE, GL_ONE);
        drawRange(blended, additive);
        m.stats.particles = static_cast<int>(frame.particles.size());
    }

    // UI on top, in viewport pixels with the origin top-left.
    if (uiVertices > 0) {
        glDisable(GL_DEPTH_TEST);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(m.overlay.Id());
        // Passing the height as bottom and 0 as top puts the origin at the top left. The flip also
        // reverses the winding of the quads, which works because culling was switched off for the
        // labels.
        const glm::mat4 ortho = glm::ortho(0.0f, static_cast<float>(viewport.width), static_cast<float>(viewport.height), 0.0f);
        glUniformMatrix4fv(m.overlayMatrix, 1, GL_FALSE, glm::value_ptr(ortho));
        glBindVertexArray(m.overlayVao);
        m.DrawOverlayRange(worldVertices, uiVertices);
    }

    glBindVertexArray(0);
    // Restores depth writes and blending; the program, cull, depth test and viewport settings stay
    // as the passes left them.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Reads from the framebuffer currently bound for reading, so call it while the target of the
// latest Render is still bound. The area is cut to that frame's size, so the image can be smaller
// than `viewport`, or empty when nothing overlaps.
Image Renderer::ReadPixels(Viewport viewport) const {
    Image image;
    const glm::ivec2 fb = impl_->lastFramebuffer;
    const int x0 = std::max(viewport.x, 0), y0 = std::max(viewport.y, 0);
    const int x1 = std::min(viewport.x + viewport.width, fb.x), y1 = std::min(viewport.y + viewport.height, fb.y);
    if (x1 <= x0 || y1 <= y0) return image;
    image.width = x1 - x0;
    image.height = y1 - y0;
    image.rgba.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The lower edge counted from the bottom: with an 800 pixel high framebuffer and y1 = 650,
    // reading starts at row 150.
    glReadPixels(x0, fb.y - y1, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL rows run bottom to top; flip in place.
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> tmp(row);
    // Swaps rows from the outside in; with 5 rows, 0 and 4 then 1 and 3 change places and row 2
    // stays.
    for (int y = 0; y < image.height / 2; ++y) {
        std::uint8_t* a = image.rgba.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* b = image.rgba.data() + static_cast<std::size_t>(image.height - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    return image;
}

}  // namespace Engine::Render
