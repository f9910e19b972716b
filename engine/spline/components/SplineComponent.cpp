/*
 * Keeps control points in the object's space and derives a world-space copy of the curve when one
 * is asked for, with one scratch buffer serving conversions in both directions.
 */
#include "engine/spline/components/SplineComponent.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace Engine::Splines {

void SplineComponent::Register(TypeRegistry& types) {
    types.Component<SplineComponent>("Spline").Field("points", &SplineComponent::points_);
}

void SplineComponent::SetPointsWorld(std::span<const ControlPoint> points) {
    TransformPoints(points, GetTransform().WorldToLocal(), scratch_);
    points_.curve.SetPoints(scratch_);
}

const Spline& SplineComponent::World() const {
    const Transform& t = GetTransform();
    const std::uint64_t revision = points_.curve.Revision();
    const unsigned long long version = t.Version();
    // worldValid_ covers the first call, when both stored counters are still 0 and could match by
    // chance.
    if (!worldValid_ || revision != worldRevision_ || version != worldVersion_) {
        TransformPoints(points_.curve.Points(), t.LocalToWorld(), scratch_);
        world_.SetPoints(scratch_);
        worldRevision_ = revision;
        worldVersion_ = version;
        worldValid_ = true;
    }
    return world_;
}

}  // namespace Engine::Splines
