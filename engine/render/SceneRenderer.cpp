#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/TextLabel.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenMapping.h"
#include "engine/ui/Text.h"

namespace Engine::Render {

namespace {

using Graphics::Camera;
using Graphics::Light;
using Graphics::Material;
using Graphics::MeshFilter;
using Graphics::MeshRenderer;
using Graphics::PrimitiveMesh;
using Graphics::TextLabel;

// The game's space to the renderer's: z -> -z.
glm::vec3 Mirror(glm::vec3 v) { return {v.x, v.y, -v.z}; }
glm::quat Mirror(const glm::quat& q) { return glm::quat(q.w, -q.x, -q.y, q.z); }
// S * m * S with S = diag(1, 1, -1, 1).
glm::mat4 Mirror(const glm::mat4& m) {
    glm::mat4 r = m;
    for (int i = 0; i < 4; ++i) {
        if (i == 2) continue;
        r[i][2] = -m[i][2];
        r[2][i] = -m[2][i];
    }
    return r;
}

Primitive ToPrimitive(PrimitiveMesh p) {
    switch (p) {
        case PrimitiveMesh::Sphere: return Primitive::Sphere;
        case PrimitiveMesh::Cylinder: return Primitive::Cylinder;
        case PrimitiveMesh::Capsule: return Primitive::Capsule;
        case PrimitiveMesh::Plane: return Primitive::Plane;
        case PrimitiveMesh::Quad: return Primitive::Quad;
        default: return Primitive::Box;
    }
}

MaterialDesc Describe(const Material& m) { return {m.color, m.emission, m.lit, m.transparent}; }
bool Same(const MaterialDesc& a, const MaterialDesc& b) {
    return a.color == b.color && a.emission == b.emission && a.lit == b.lit && a.transparent == b.transparent;
}

// A colour of the scene settings: [r, g, b], [r, g, b, a] or "#rrggbb"; false when malformed.
bool ReadColor(const nlohmann::json& j, glm::vec3& out) {
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        for (std::size_t i = 0; i < 3; ++i) {
            if (!j[i].is_number()) return false;
            out[static_cast<int>(i)] = j[i].get<float>();
        }
        return true;
    }
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
        for (int i = 0; i < 3; ++i) {
            const std::string part = s.substr(1 + 2 * static_cast<std::size_t>(i), 2);
            if (part.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
            out[i] = static_cast<float>(std::stoi(part, nullptr, 16)) / 255.0f;
        }
        return true;
    }
    return false;
}

}  // namespace

struct SceneRenderer::Impl {
    struct MaterialEntry {
        std::weak_ptr<Material> asset;
        MaterialId id = kNoId;
        MaterialDesc desc;
        std::uint64_t checked = 0;
    };
    struct MeshEntry {
        Ref<MeshFilter> filter;
        MeshId id = kNoId;
        unsigned long long version = 0;
        bool built = false;  // `version` was tried (id is kNoId when it was empty or invalid)
    };

    explicit Impl(Renderer& r) : renderer(r) {
        defaultMaterial = renderer.CreateMaterial({.color = {0.86f, 0.86f, 0.9f, 1.0f}});
    }
    ~Impl() {
        for (auto& [key, e] : meshes)
            if (e.id != kNoId) renderer.DestroyMesh(e.id);
        for (auto& [key, e] : materials) renderer.DestroyMaterial(e.id);
        renderer.DestroyMaterial(defaultMaterial);
    }

    Renderer& renderer;
    MaterialId defaultMaterial = kNoId;
    std::unordered_map<const Material*, MaterialEntry> materials;
    std::unordered_map<const MeshFilter*, MeshEntry> meshes;
    MeshData mirrored;
    std::uint64_t frameNo = 0;

    std::vector<MeshInstance> instances;
    std::vector<WorldText> labels;
    std::vector<UiRect> ui;
    std::vector<UiText> uiText;
    std::vector<Billboard> particles;
    std::vector<Ui::UiNode> nodes;
    std::vector<Ui::Canvas*> canvases;
    std::vector<Camera*> cameras;
    std::vector<Camera*> lastCameras;
    Ref<Camera> mainCamera;
    bool warnedNoCamera = false;
    Light* light = nullptr;

    const Runtime* skyRuntime = nullptr;
    int skyScene = -2;
    SkyDesc sky;
    glm::vec3 letterbox{0.0f};

    MaterialId MaterialFor(const AssetRef<Material>& asset) {
        if (!asset) return defaultMaterial;
        auto it = materials.find(asset.get());
        if (it != materials.end() && it->second.checked == frameNo) return it->second.id;
        if (it != materials.end() && it->second.asset.lock() != asset) {  // a new asset at a freed address
            renderer.DestroyMaterial(it->second.id);
            materials.erase(it);
            it = materials.end();
        }
        const MaterialDesc desc = Describe(*asset);
        if (it == materials.end()) {
            it = materials.emplace(asset.get(), MaterialEntry{asset, renderer.CreateMaterial(desc), desc, frameNo}).first;
        } else if (!Same(desc, it->second.desc)) {
            renderer.UpdateMaterial(it->second.id, desc);
            it->second.desc = desc;
        }
        it->second.checked = frameNo;
        return it->second.id;
    }

    MeshId GeneratedMesh(MeshFilter& filter) {
        auto it = meshes.find(&filter);
        if (it != meshes.end() && it->second.filter.Get() != &filter) {
            if (it->second.id != kNoId) renderer.DestroyMesh(it->second.id);
            meshes.erase(it);
            it = meshes.end();
        }
        if (it == meshes.end()) it = meshes.emplace(&filter, MeshEntry{Ref<MeshFilter>(&filter)}).first;
        MeshEntry& e = it->second;
        if (e.built && e.version == filter.Version()) return e.id;
        e.built = true;
        e.version = filter.Version();
        const MeshData& data = *filter.GeneratedData();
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
        for (std::size_t i = 0; i + 2 < mirrored.indices.size(); i += 3) std::swap(mirrored.indices[i + 1], mirrored.indices[i + 2]);
        try {
            if (e.id == kNoId) {
                e.id = renderer.CreateMesh(mirrored);
            } else {
                renderer.UpdateMesh(e.id, mirrored);
            }
        } catch (const std::invalid_argument& error) {
            Log::Warningf("MeshFilter on '{}': generated mesh not drawn: {}", filter.GetGameObject().Name(), error.what());
            if (e.id != kNoId) renderer.DestroyMesh(e.id);
            e.id = kNoId;
        }
        return e.id;
    }

    void Sweep() {
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (it->second.filter.Get()) {
                ++it;
                continue;
            }
            if (it->second.id != kNoId) renderer.DestroyMesh(it->second.id);
            it = meshes.erase(it);
        }
        for (auto it = materials.begin(); it != materials.end();) {
            if (!it->second.asset.expired()) {
                ++it;
                continue;
            }
            renderer.DestroyMaterial(it->second.id);
            it = materials.erase(it);
        }
    }

    void Visit(GameObject& object) {
        if (!object.ActiveSelf()) return;
        MeshRenderer* meshRenderer = nullptr;
        MeshFilter* filter = nullptr;
        Ui::Canvas* canvas = nullptr;
        const auto& components = object.Components();
        for (std::size_t i = 1; i < components.size(); ++i) {  // 0 is the Transform
            Component* c = components[i].get();
            if (c->IsDestroyed() || !c->IsCreated()) continue;
            if (auto* mr = dynamic_cast<MeshRenderer*>(c)) {
                if (!meshRenderer && mr->Enabled()) meshRenderer = mr;
            } else if (auto* mf = dynamic_cast<MeshFilter*>(c)) {
                if (!filter) filter = mf;
            } else if (auto* label = dynamic_cast<TextLabel*>(c)) {
                if (label->Enabled() && !label->Text().empty()) {
                    const float size = label->Size() / std::max(renderer.Font().CapHeight(), 0.1f);
                    labels.push_back(WorldText{label->Text(), Mirror(object.GetTransform().LocalToWorld()), size,
                                               label->Color()});
                }
            } else if (auto* l = dynamic_cast<Light*>(c)) {
                if (!light && l->Enabled()) light = l;
            } else if (auto* cam = dynamic_cast<Camera*>(c)) {
                if (cam->Enabled()) cameras.push_back(cam);
            } else if (auto* cv = dynamic_cast<Ui::Canvas*>(c)) {
                if (!canvas && cv->Enabled()) canvas = cv;
            }
        }
        if (canvas) {  // a root canvas: its subtree is UI
            canvases.push_back(canvas);
            return;
        }
        if (meshRenderer && filter) {
            MeshId mesh = kNoId;
            if (filter->HasGenerated()) {
                mesh = GeneratedMesh(*filter);
            } else if (filter->Primitive() != PrimitiveMesh::None) {
                mesh = renderer.BuiltinMesh(ToPrimitive(filter->Primitive()));
            }
            if (mesh != kNoId) {
                instances.push_back(MeshInstance{mesh, MaterialFor(meshRenderer->GetMaterial()),
                                                 Mirror(object.GetTransform().LocalToWorld())});
            }
        }
        for (Transform* child : object.GetTransform().Children()) Visit(child->GetGameObject());
    }

    void ReadSky(const Runtime& runtime) {
        if (skyRuntime == &runtime && skyScene == runtime.ActiveSceneIndex()) return;
        skyRuntime = &runtime;
        skyScene = runtime.ActiveSceneIndex();
        sky = SkyDesc{};
        const nlohmann::json& settings = runtime.SceneSettings();
        const std::string file = skyScene >= 0 && skyScene < runtime.SceneCount()
                                     ? runtime.Build().scenes[static_cast<std::size_t>(skyScene)]
                                     : std::string("scene");
        const auto color = [&](const nlohmann::json& parent, const char* key, const char* path, glm::vec3& out) {
            if (!parent.contains(key)) return;
            if (!ReadColor(parent[key], out))
                Log::Warningf("{}: /settings/{}: expected a colour [r, g, b] or \"#rrggbb\"", file, path);
        };
        const auto number = [&](const nlohmann::json& parent, const char* key, const char* path, float& out) {
            if (!parent.contains(key)) return;
            if (parent[key].is_number()) {
                out = parent[key].get<float>();
            } else {
                Log::Warningf("{}: /settings/{}: expected a number", file, path);
            }
        };
        if (settings.is_object() && settings.contains("sky")) {
            const nlohmann::json& s = settings["sky"];
            if (s.is_object()) {
                color(s, "top", "sky/top", sky.top);
                color(s, "bottom", "sky/bottom", sky.bottom);
                number(s, "fogStart", "sky/fogStart", sky.fogStart);
                number(s, "fogEnd", "sky/fogEnd", sky.fogEnd);
            } else {
                Log::Warningf("{}: /settings/sky: expected an object with \"top\" and \"bottom\" colours", file);
            }
        }
        letterbox = sky.bottom * 0.22f;
        if (settings.is_object()) color(settings, "letterbox", "letterbox", letterbox);
    }

    void CollectUi(Ui::PixelRect viewport) {
        // Few canvases: an insertion sort by sort order keeps hierarchy order among equals.
        for (std::size_t i = 1; i < canvases.size(); ++i)
            for (std::size_t j = i; j > 0 && canvases[j - 1]->SortOrder() > canvases[j]->SortOrder(); --j)
                std::swap(canvases[j - 1], canvases[j]);
        const Ui::ScreenMapping mapping(viewport);
        const float scale = mapping.Scale();
        for (const Ui::Canvas* canvas : canvases) {
            nodes.clear();
            canvas->Collect(nodes);
            const int base = std::clamp(canvas->SortOrder(), -20000, 20000) * 100000;
            for (std::size_t i = 0; i < nodes.size(); ++i) {
                const Ui::UiNode& n = nodes[i];
                const int layer = base + static_cast<int>(std::min<std::size_t>(i, 99999));
                const glm::vec4 px = mapping.ToViewportRect(n.rect);
                if (n.image) {
                    const Ui::Image& im = *n.image;
                    if (im.Shadow()) {
                        const glm::vec2 off = im.ShadowOffset() * scale;
                        ui.push_back(UiRect{{px.x + off.x, px.y - off.y, px.z, px.w}, im.ShadowColor(),
                                            im.CornerRadius() * scale, im.ShadowSoftness() * scale, layer});
                    }
                    glm::vec4 c = im.Color();
                    if (n.button && n.button->IsPressed()) c *= n.button->PressedTint();
                    ui.push_back(UiRect{px, c, im.CornerRadius() * scale, 0.0f, layer});
                }
                if (n.text && !n.text->Value().empty()) {
                    const Ui::Text& t = *n.text;
                    const int align = t.Alignment() == Ui::TextAlign::Left ? -1 : t.Alignment() == Ui::TextAlign::Right ? 1 : 0;
                    const float x = align < 0 ? px.x : align > 0 ? px.x + px.z : px.x + px.z * 0.5f;
                    uiText.push_back(UiText{t.Value(), {x, px.y + px.w * 0.5f}, t.Size() * scale, t.Color(), align,
                                            t.OutlineColor(), t.Outline(), layer});
                }
            }
        }
    }
};

SceneRenderer::SceneRenderer(Renderer& renderer) : renderer_(renderer), impl_(std::make_unique<Impl>(renderer)) {}

SceneRenderer::~SceneRenderer() = default;

const FrameDesc& SceneRenderer::Collect(Runtime& runtime, Ui::PixelRect viewport) {
    Impl& m = *impl_;
    ++m.frameNo;
    m.instances.clear();
    m.labels.clear();
    m.ui.clear();
    m.uiText.clear();
    m.particles.clear();
    m.canvases.clear();
    m.cameras.clear();
    m.light = nullptr;
    m.Sweep();

    for (GameObject* root : runtime.Roots()) m.Visit(*root);

    // Camera::Main searches the scene (and allocates): only when the set of cameras changed.
    if (m.cameras != m.lastCameras || !m.mainCamera) {
        Camera* main = m.cameras.empty() ? nullptr : Camera::Main(runtime);
        m.mainCamera = main ? Ref<Camera>(main) : Ref<Camera>();
        m.lastCameras.assign(m.cameras.begin(), m.cameras.end());
    }
    frame_.camera = CameraDesc{};
    if (Camera* cam = m.mainCamera.Get()) {
        const Transform& t = cam->GetTransform();
        frame_.camera = CameraDesc{Mirror(t.Position()), Mirror(t.Rotation()), cam->FieldOfView(), cam->NearClip(),
                                   cam->FarClip()};
        m.warnedNoCamera = false;
    } else {
        frame_.camera.position = {0.0f, 8.0f, 12.0f};
        frame_.camera.rotation = glm::angleAxis(glm::radians(-25.0f), glm::vec3(1, 0, 0));
        if (!m.warnedNoCamera && !runtime.Roots().empty()) {
            Log::Warning("scene has no main camera: drawing from a default view");
            m.warnedNoCamera = true;
        }
    }

    frame_.light = LightDesc{};
    if (m.light) {
        frame_.light.direction = Mirror(m.light->GetTransform().Forward());
        frame_.light.color = m.light->Color();
        frame_.light.intensity = m.light->Intensity();
        frame_.light.ambient = m.light->Ambient();
    } else {
        frame_.light.direction = SceneDefaults::kLightDirection;
        frame_.light.intensity = SceneDefaults::kLightIntensity;
        frame_.light.ambient = SceneDefaults::kAmbient;
    }

    m.ReadSky(runtime);
    frame_.sky = m.sky;
    frame_.letterboxColor = m.letterbox;

    m.CollectUi(viewport);
    if (particleSource_) {
        particleSource_(runtime, m.particles);
        for (Billboard& b : m.particles) b.position = Mirror(b.position);
    }

    frame_.meshes = m.instances;
    frame_.labels = m.labels;
    frame_.ui = m.ui;
    frame_.uiText = m.uiText;
    frame_.particles = m.particles;
    return frame_;
}

void SceneRenderer::Draw(Runtime& runtime, Ui::PixelRect viewport, glm::ivec2 framebufferSize) {
    const FrameDesc& frame = Collect(runtime, viewport);
    renderer_.Render(frame, {viewport.x, viewport.y, viewport.width, viewport.height}, framebufferSize);
}

SceneStats SceneRenderer::Stats() const {
    const Impl& m = *impl_;
    int generated = 0;
    for (const auto& [key, e] : m.meshes) generated += e.id != kNoId ? 1 : 0;
    return {static_cast<int>(m.instances.size()), static_cast<int>(m.labels.size()), static_cast<int>(m.ui.size()),
            static_cast<int>(m.uiText.size()),    static_cast<int>(m.particles.size()), generated,
            static_cast<int>(m.materials.size())};
}

}  // namespace Engine::Render
