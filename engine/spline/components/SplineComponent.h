#pragma once
// A curve through control points placed in the scene (scene type "Spline").
//
// Fields: points (list of control points in the object's space, see SplineFields.h).
// Evaluation is in world space: the points carried by the object's transform, re-measured when
// the points or the transform change, so Length() and distances are world units.
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/spline/components/SplineFields.h"
#include "engine/spline/Spline.h"

namespace Engine {
class TypeRegistry;
}

namespace Engine::Splines {

class SplineComponent final : public Component {
public:
    static void Register(TypeRegistry& types);

    // In the object's space.
    const std::vector<ControlPoint>& Points() const { return points_.curve.Points(); }
    void SetPoints(std::span<const ControlPoint> points) { points_.curve.SetPoints(points); }
    // Replaces every point with points given in world coordinates.
    void SetPointsWorld(std::span<const ControlPoint> points);

    // World space.
    float Length() const { return World().Length(); }
    SplineSample AtFraction(float fraction) const { return World().AtFraction(fraction); }
    SplineSample AtDistance(float distance) const { return World().AtDistance(distance); }

    const Spline& Local() const { return points_.curve; }
    const Spline& World() const;

protected:
    // The world copy is made at load: a follower's first look at a still spline allocates nothing.
    void OnCreate() override { World(); }

private:
    SplinePoints points_;

    mutable Spline world_;
    mutable std::vector<ControlPoint> scratch_;
    mutable std::uint64_t worldRevision_ = 0;
    mutable unsigned long long worldVersion_ = 0;
    mutable bool worldValid_ = false;
};

}  // namespace Engine::Splines
