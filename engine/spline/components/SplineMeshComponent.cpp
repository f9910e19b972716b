/*
 * Joins the serialized fields, the SplineMesh that builds the geometry and the object's MeshFilter
 * that receives it. The settings live both in the fields and in the builder, so the setters here
 * update the two together. IsDirty, Rebuild and Refresh get their curve from Source, which gives
 * it in this object's space wherever the spline sits.
 */
#include "engine/spline/components/SplineMeshComponent.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/core/TypeRegistry.h"

namespace Engine::Splines {

namespace {
float Clamp01(float f) { return std::isfinite(f) ? std::clamp(f, 0.0f, 1.0f) : 0.0f; }
}  // namespace

void SplineMeshComponent::Register(TypeRegistry& types) {
    using C = SplineMeshComponent;
    // The limits on sides match the builder's own, but the cap of 4096 segments holds only for
    // this field: SetSettings does not apply it.
    types.Component<C>("SplineMesh")
        .Field("spline", &C::spline_)
        .Field("shape", &C::shape_)
        .Field("sides", &C::sides_, Range{3, SplineMesh::kMaxSides})
        .Field("segments", &C::segments_, Range{1, 4096})
        .Field("radius", &C::radius_, AtLeast{0})
        .Field("vPerUnit", &C::vPerUnit_, AtLeast{0})
        .Field("clipFrom", &C::clipFrom_, Range{0, 1})
        .Field("clipTo", &C::clipTo_, Range{0, 1})
        .Field("minScale", &C::minScale_, AtLeast{0});
}

SplineMeshSettings SplineMeshComponent::Settings() const {
    SplineMeshSettings s;
    s.shape = shape_;
    s.sides = sides_;
    s.segments = segments_;
    s.radius = radius_;
    s.vPerUnit = vPerUnit_;
    return s;
}

void SplineMeshComponent::SyncCore() {
    mesh_.SetSettings(Settings());
    mesh_.SetClipFrom(clipFrom_);
    mesh_.SetClipTo(clipTo_);
    mesh_.SetMinScale(0, minScale_);
    // The core may have adjusted values (at least 3 sides...): keep the serialized ones in step.
    const SplineMeshSettings& applied = mesh_.Settings();
    sides_ = applied.sides;
    segments_ = applied.segments;
    radius_ = applied.radius;
    clipFrom_ = mesh_.ClipFrom();
    clipTo_ = mesh_.ClipTo();
}

void SplineMeshComponent::OnCreate() {
    // Only a reference that was never set falls back to a spline found in the parents; one that
    // reports its target destroyed stays empty.
    if (!spline_ && !spline_.IsDestroyed()) spline_ = Ref<SplineComponent>(GetInParents<SplineComponent>(true));
    auto* filter = Get<Graphics::MeshFilter>();
    if (!filter) filter = &GetGameObject().Add<Graphics::MeshFilter>();
    filter_ = Ref<Graphics::MeshFilter>(filter);
    filter->Generated();  // the generated mesh replaces the primitive from now on
    // Must come before Reserve, which takes its sizes from the builder's settings and not from the
    // fields.
    SyncCore();
    // Room for the unclipped mesh at load: a clip that grows in play never reallocates.
    mesh_.Reserve(filter->Generated());
    filter->SetGenerator(Ref<Graphics::IMeshGenerator>(static_cast<Graphics::IMeshGenerator*>(this), this));
}

void SplineMeshComponent::SetSpline(SplineComponent* spline) {
    spline_ = Ref<SplineComponent>(spline);
    // The new spline may have the same revision as the old one, and then the builder would see no
    // change by itself.
    mesh_.MarkDirty();
}

void SplineMeshComponent::SetClipFrom(float fraction) {
    // Clamped before the comparison, so that setting 1.5 on a clip already at 1 changes nothing
    // and causes no rebuild.
    fraction = Clamp01(fraction);
    if (fraction == clipFrom_) return;
    clipFrom_ = fraction;
    mesh_.SetClipFrom(fraction);
}

void SplineMeshComponent::SetClipTo(float fraction) {
    fraction = Clamp01(fraction);
    if (fraction == clipTo_) return;
    clipTo_ = fraction;
    mesh_.SetClipTo(fraction);
}

void SplineMeshComponent::SetMinScale(int channel, const glm::vec3& scale) {
    // Comes first so that a bad channel leaves the field untouched.
    mesh_.SetMinScale(channel, scale);  // throws for a bad channel
    minScale_ = scale;
}

const glm::vec3& SplineMeshComponent::MinScale(int channel) const {
    if (channel != 0) throw std::out_of_range("spline mesh channel " + std::to_string(channel) + " (only 0)");
    return minScale_;
}

void SplineMeshComponent::SetSettings(const SplineMeshSettings& settings) {
    shape_ = settings.shape;
    sides_ = settings.sides;
    segments_ = settings.segments;
    radius_ = settings.radius;
    vPerUnit_ = settings.vPerUnit;
    SyncCore();
}

const Spline* SplineMeshComponent::Source() {
    const SplineComponent* s = spline_.Get();
    if (!s) return nullptr;
    // Both share one transform, so the local curve can be used directly without a copy.
    if (&s->GetGameObject() == &GetGameObject()) return &s->Local();
    // Another object's spline: its points in this object's space, refreshed when they or the
    // placement between the two objects change.
    const glm::mat4 m = GetTransform().WorldToLocal() * s->GetTransform().LocalToWorld();
    if (s != relativeSource_ || m != relativeMatrix_ || s->Local().Revision() != relativeRevision_) {
        TransformPoints(s->Local().Points(), m, scratch_);
        // Raises the revision of relative_, which is how the builder learns that the other
        // object's spline has moved.
        relative_.SetPoints(scratch_);
        relativeSource_ = s;
        relativeMatrix_ = m;
        relativeRevision_ = s->Local().Revision();
    }
    return &relative_;
}

// Not const, because Source may refresh the relative copy.
bool SplineMeshComponent::IsDirty() {
    const Spline* source = Source();
    return source && mesh_.IsDirty(*source);
}

// Builds whether or not anything changed; Refresh is the call that checks first.
void SplineMeshComponent::Rebuild() {
    const Spline* source = Source();
    Graphics::MeshFilter* filter = filter_.Get();
    if (!source || !filter) return;
    mesh_.Rebuild(*source, filter->Generated());
    filter->MarkChanged();
}

void SplineMeshComponent::Refresh() {
    // Returning here leaves the dirty mark alone, so a change made while inactive is picked up by
    // a later call.
    if (!IsActiveAndEnabled()) return;
    const Spline* source = Source();
    Graphics::MeshFilter* filter = filter_.Get();
    if (!source || !filter) return;
    if (mesh_.RebuildIfDirty(*source, filter->Generated())) filter->MarkChanged();
}

}  // namespace Engine::Splines
