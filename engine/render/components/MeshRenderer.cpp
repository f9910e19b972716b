/*
 * Adds an object's mesh to the frame's draw list when its world box is in view. StillBox, asked
 * while the RenderWorld indexes, and Draw, called while it collects, both go through UpdateBox,
 * which remakes the stored box only when the transform's version or the mesh's identity has
 * changed. The renderer is counted from creation to destruction but listed only while enabled.
 */
#include "engine/render/components/MeshRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/render/components/RenderWorld.h"

namespace Engine::Graphics {

namespace {
// Colour of meshes drawn without a material.
constexpr Render::MaterialDesc kDefaultMaterial{.color = {0.86f, 0.86f, 0.9f, 1.0f}};
}  // namespace

void MeshRenderer::Register(TypeRegistry& types) {
    types.Component<MeshRenderer>("MeshRenderer").Field("material", &MeshRenderer::material_);
}

void MeshRenderer::SetOpacity(float opacity) { opacity_ = std::isfinite(opacity) ? std::clamp(opacity, 0.0f, 1.0f) : 1.0f; }

void MeshRenderer::OnCreate() { GetRuntime().GetSystem<RenderWorld>().Count(*this); }
void MeshRenderer::OnEnable() { GetRuntime().GetSystem<RenderWorld>().Add(*this, this); }
void MeshRenderer::OnDisable() { GetRuntime().GetSystem<RenderWorld>().Remove(*this); }
void MeshRenderer::OnDestroy() {
    if (auto* world = GetRuntime().FindSystem<RenderWorld>()) world->Uncount(*this);
}

bool MeshRenderer::UpdateBox(Render::MeshSource& source) {
    const MeshFilter* filter = filter_.Get();
    if (!filter) {
        filter = Get<MeshFilter>();
        // The lookup runs again on the next call, so a filter added later is still found.
        if (!filter) return false;
        filter_ = Ref<MeshFilter>(const_cast<MeshFilter*>(filter));
    }
    if (!filter->Source(source)) return false;
    const Transform& transform = GetTransform();
    const unsigned long long pose = transform.Version();
    if (pose != boxPose_ || source.primitive != boxMesh_.primitive || source.generatedId != boxMesh_.generatedId ||
        source.version != boxMesh_.version) {
        boxPose_ = pose;
        boxMesh_ = source;
        const glm::mat4& model = transform.LocalToWorld();
        glm::vec3 min, max;
        filter->LocalBounds(min, max);
        // The world box around the transformed local box.
        const glm::vec3 center = glm::vec3(model * glm::vec4((min + max) * 0.5f, 1.0f));
        const glm::vec3 half = (max - min) * 0.5f;
        glm::vec3 extent(0.0f);
        // Absolute matrix columns weighted by the half sizes give the enclosing half size: a unit
        // cube turned 45 degrees about Y gets 0.354 + 0.354 = 0.707 along x and z, and keeps 0.5
        // along y.
        for (int i = 0; i < 3; ++i) extent += glm::abs(glm::vec3(model[i])) * half[i];
        boxMin_ = center - extent;
        boxMax_ = center + extent;
    }
    return true;
}

bool MeshRenderer::StillBox(glm::vec3& min, glm::vec3& max) {
    Render::MeshSource source;
    // MarkChanged does not notify the transform's watchers, so an index could not tell that a
    // generated mesh had grown.
    if (!UpdateBox(source) || source.generated) return false;
    min = boxMin_;
    max = boxMax_;
    return true;
}

void MeshRenderer::Draw(DrawContext& context) {
    Render::MeshSource source;
    if (!UpdateBox(source) || !context.frustum.Sees(boxMin_, boxMax_)) return;
    const glm::mat4& model = GetTransform().LocalToWorld();
    // Built only for what is in view: most drawables of a long level are culled.
    const Material* m = material_.get();
    Render::MaterialDesc material = m ? m->Desc() : kDefaultMaterial;
    if (opacity_ < 1.0f) {
        // An opaque material's alpha must not leak into the fade: alpha 0.3 at opacity 0.5 gives
        // 0.5 here, but 0.15 when the material was already transparent.
        if (!material.transparent) material.color.a = 1.0f;
        material.transparent = true;
        material.color.a *= opacity_;
    }
    context.list.meshes.push_back({source, material, model});
}

}  // namespace Engine::Graphics
