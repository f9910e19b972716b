/*
 * Turns each DrawList into a FrameDesc whose views point at buffers kept between frames. Prepare
 * advances the frame counter, frees released meshes and idle materials, then resolves every draw
 * to renderer ids through two caches, one keyed by generated mesh id and one by material value. It
 * next mirrors models, labels, particles, camera and light across Z, and fills frame_. Freeing
 * comes before the lookups, so no id placed in the current frame is destroyed by that cleanup.
 * Draw passes the result to the renderer, and Stats reads the same buffers and caches.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "engine/log/Log.h"

namespace Engine::Render {

namespace {

// The game's space to the renderer's: z -> -z.
glm::vec3 Mirror(glm::vec3 v) { return {v.x, v.y, -v.z}; }
// Conjugating a rotation by a Z flip reverses turns about X and Y and keeps those about Z: a yaw
// of +90 degrees becomes -90.
glm::quat Mirror(const glm::quat& q) { return glm::quat(q.w, -q.x, -q.y, q.z); }
// S * m * S with S = diag(1, 1, -1, 1).
glm::mat4 Mirror(const glm::mat4& m) {
    glm::mat4 r = m;
    // Negates row 2 and column 2 but skips their shared element, which both flips would negate
    // back. A translation of (1, 2, 5) becomes (1, 2, -5).
    for (int i = 0; i < 4; ++i) {
        if (i == 2) continue;
        r[i][2] = -m[i][2];
        r[2][i] = -m[2][i];
    }
    return r;
}

struct MaterialKey {
    MaterialDesc desc;
    bool operator==(const MaterialKey& o) const {
        const MaterialDesc& a = desc;
        const MaterialDesc& b = o.desc;
        return a.color == b.color && a.emission == b.emission && a.lit == b.lit && a.transparent == b.transparent &&
               a.pattern == b.pattern && a.patternColor == b.patternColor && a.patternScale == b.patternScale;
    }
};
struct MaterialHash {
    std::size_t operator()(const MaterialKey& k) const {
        float v[11] = {k.desc.color.r,        k.desc.color.g,        k.desc.color.b,        k.desc.color.a,
                       k.desc.emission.r,     k.desc.emission.g,     k.desc.emission.b,     k.desc.patternColor.r,
                       k.desc.patternColor.g, k.desc.patternColor.b, k.desc.patternScale};
        // Bit 0 holds lit, bit 1 transparent, and the pattern starts at bit 2: a lit, transparent
        // material with pattern value 1 gives 1 | 2 | 4 = 7.
        std::size_t h = (k.desc.lit ? 1u : 0u) | (k.desc.transparent ? 2u : 0u) |
                        (static_cast<std::size_t>(k.desc.pattern) << 2);
        for (float f : v) {
            std::uint32_t bits = 0;
            std::memcpy(&bits, &f, sizeof bits);
            h = h * 1000003u ^ bits;
        }
        return h;
    }
};

// Materials unused for this many frames are freed.
constexpr std::uint64_t kMaterialIdleFrames = 600;

}  // namespace

struct SceneRenderer::Impl {
    struct MaterialEntry {
        MaterialId id = kNoId;
        std::uint64_t used = 0;
    };
    // An id of kNoId with a stored version records a mesh that was empty or rejected, so it is not
    // tried again until its version changes.
    struct MeshEntry {
        MeshId id = kNoId;
        std::uint64_t version = 0;
    };

    explicit Impl(Renderer& r) : renderer(r) {}
    ~Impl() {
        for (auto& [key, e] : meshes)
            if (e.id != kNoId) renderer.DestroyMesh(e.id);
        for (auto& [key, e] : materials) renderer.DestroyMaterial(e.id);
    }

    // Not owned, and must outlive this object because the destructor calls it.
    Renderer& renderer;
    std::unordered_map<MaterialKey, MaterialEntry, MaterialHash> materials;
    std::unordered_map<int, MeshEntry> meshes;
    // Scratch copy reused by every upload, so its capacity carries over.
    MeshData mirrored;
    std::uint64_t frameNo = 0;

    std::vector<MeshInstance> instances;
    std::vector<WorldText> labels;
    std::vector<Billboard> particles;

    MaterialId MaterialFor(const MaterialDesc& desc) {
        auto it = materials.find(MaterialKey{desc});
        // CreateMaterial runs before the insertion, so if it throws no entry without a material is
        // left behind.
        if (it == materials.end()) it = materials.emplace(MaterialKey{desc}, MaterialEntry{renderer.CreateMaterial(desc)}).first;
        it->second.used = frameNo;
        return it->second.id;
    }

    MeshId MeshFor(const MeshSource& source) {
        // Built-in meshes bypass the cache, so they are never destroyed from here.
        if (!source.generated) return renderer.BuiltinMesh(source.primitive);
        auto [it, added] = meshes.try_emplace(source.generatedId);
        MeshEntry& e = it->second;
        if (!added && e.version == source.version) return e.id;
        e.version = source.version;
        const MeshData& data = *source.generated;
        // A mesh that became empty loses its GPU copy, and the caller skips the draw.
        if (data.positions.empty() || data.indices.empty()) {
            if (e.id != kNoId) renderer.DestroyMesh(e.id);
            e.id = kNoId;
            return kNoId;
        }
        mirrored.positions.assign(data.positions.begin(), data.positions.end());
        mirrored.normals.assign(data.normals.begin(), data.normals.end());
        mirrored.uvs.assign(data.uvs.begin(), data.uvs.end());
        mirrored.indices.assign(data.indices.begin(), data.indices.end());
        for (auto& p : mirrored.positions) p.z = -p.z;
        for (auto& n : mirrored.normals) n.z = -n.z;
        // Mirroring reverses the winding, so swapping two corners restores it: (0, 1, 2) becomes
        // (0, 2, 1). The bound ignores an incomplete last triangle.
        for (std::size_t i = 0; i + 2 < mirrored.indices.size(); i += 3) std::swap(mirrored.indices[i + 1], mirrored.indices[i + 2]);
        try {
            if (e.id == kNoId) {
                e.id = renderer.CreateMesh(mirrored);
            } else {
                renderer.UpdateMesh(e.id, mirrored);
            }
        } catch (const std::invalid_argument& error) {
            Log::Warningf("generated mesh {} not drawn: {}", source.generatedId, error.what());
            // A rejected update also drops the previous mesh, so outdated geometry is not drawn in
            // its place.
            if (e.id != kNoId) renderer.DestroyMesh(e.id);
            e.id = kNoId;
        }
        return e.id;
    }

    void Release(const std::vector<int>& released) {
        for (int id : released) {
            auto it = meshes.find(id);
            if (it == meshes.end()) continue;
            if (it->second.id != kNoId) renderer.DestroyMesh(it->second.id);
            meshes.erase(it);
        }
    }

    void SweepMaterials() {
        // Sweeping only every 120 frames means a material goes 600 to 719 frames after its last
        // use. One last used in frame 1 survives the sweep at 600 (599 idle frames) and goes at
        // 720.
        if (frameNo % 120 != 0) return;
        for (auto it = materials.begin(); it != materials.end();) {
            if (frameNo - it->second.used < kMaterialIdleFrames) {
                ++it;
                continue;
            }
            renderer.DestroyMaterial(it->second.id);
            it = materials.erase(it);
        }
    }
};

SceneRenderer::SceneRenderer(Renderer& renderer) : renderer_(renderer), impl_(std::make_unique<Impl>(renderer)) {}

// Defined where Impl is complete, as unique_ptr needs that to delete it.
SceneRenderer::~SceneRenderer() = default;

const FrameDesc& SceneRenderer::Prepare(const DrawList& list) {
    Impl& m = *impl_;
    ++m.frameNo;
    m.Release(list.released);
    m.SweepMaterials();

    m.instances.clear();
    MaterialDesc lastDesc;
    MaterialId lastMaterial = kNoId;
    for (const MeshDraw& draw : list.meshes) {
        const MeshId mesh = m.MeshFor(draw.mesh);
        // Skipped before the material lookup, so a draw without a mesh does not keep its material
        // from idling out.
        if (mesh == kNoId) continue;
        // Runs of one material are common: look it up once per run.
        if (lastMaterial == kNoId || !(MaterialKey{draw.material} == MaterialKey{lastDesc})) {
            lastMaterial = m.MaterialFor(draw.material);
            lastDesc = draw.material;
        }
        m.instances.push_back(MeshInstance{mesh, lastMaterial, Mirror(draw.model)});
    }

    // The floor of 0.1 prevents division by zero and limits the enlargement to ten times. With a
    // cap height of 0.7, a label size of 1.4 becomes 2.0.
    const float capHeight = std::max(renderer_.Font().CapHeight(), 0.1f);
    m.labels.clear();
    for (const WorldText& label : list.labels) {
        WorldText t = label;
        t.model = Mirror(label.model);
        t.size = label.size / capHeight;
        m.labels.push_back(t);
    }
    // Labels write no depth: drawn back to front, a nearer one covers a farther one whatever the
    // order they were collected in (an insertion sort: few labels, stable, nothing allocated).
    if (list.hasCamera) {
        // The label models are already mirrored, so the eye must be too for the distances to be
        // right. Squared distances give the same order without a square root.
        const glm::vec3 eye = Mirror(list.camera.position);
        const auto depth = [&eye](const WorldText& t) {
            const glm::vec3 d = glm::vec3(t.model[3]) - eye;
            return glm::dot(d, d);
        };
        for (std::size_t i = 1; i < m.labels.size(); ++i)
            for (std::size_t j = i; j > 0 && depth(m.labels[j - 1]) < depth(m.labels[j]); --j)
                std::swap(m.labels[j - 1], m.labels[j]);
    }
    m.particles.assign(list.particles.begin(), list.particles.end());
    for (Billboard& b : m.particles) b.position = Mirror(b.position);

    if (list.hasCamera) {
        frame_.camera = list.camera;
        frame_.camera.position = Mirror(list.camera.position);
        frame_.camera.rotation = Mirror(list.camera.rotation);
    } else {
        // Fallback view when the list has no camera, given directly in the renderer's space and so
        // not mirrored: 8 up, 12 back, pitched 25 degrees down.
        frame_.camera = CameraDesc{};
        frame_.camera.position = {0.0f, 8.0f, 12.0f};
        frame_.camera.rotation = glm::angleAxis(glm::radians(-25.0f), glm::vec3(1, 0, 0));
    }
    frame_.light = list.light;
    frame_.light.direction = Mirror(list.light.direction);
    frame_.sky = list.sky;
    frame_.letterboxColor = list.letterbox;
    // Assigned only once the vectors are filled, since growing one afterwards could move its
    // storage and leave the view dangling.
    frame_.meshes = m.instances;
    frame_.labels = m.labels;
    frame_.particles = m.particles;
    // UI rectangles and text are not mirrored and come straight from the list, not from an Impl
    // buffer.
    frame_.ui = list.ui;
    frame_.uiText = list.uiText;
    return frame_;
}

void SceneRenderer::Draw(const DrawList& list, Viewport viewport, glm::ivec2 framebufferSize) {
    renderer_.Render(Prepare(list), viewport, framebufferSize);
}

SceneStats SceneRenderer::Stats() const {
    const Impl& m = *impl_;
    int generated = 0;
    // Entries kept for empty or rejected meshes hold no GPU mesh and are not counted.
    for (const auto& [key, e] : m.meshes) generated += e.id != kNoId ? 1 : 0;
    return {static_cast<int>(m.instances.size()), static_cast<int>(frame_.labels.size()),
            static_cast<int>(frame_.ui.size()),   static_cast<int>(frame_.uiText.size()),
            static_cast<int>(m.particles.size()), generated,
            static_cast<int>(m.materials.size())};
}

}  // namespace Engine::Render
