/*
 * Ties a distance-based follower to a spline component and writes the sampled pose to the object's
 * transform. Restart and Move change where the follower stands and then use Place, the one method
 * that writes the transform; OnCreate only prepares the follower, and OnEnable does the first
 * placing. The curve is fetched through World() each time, so a moved spline shows at the next
 * call.
 */
#include "engine/spline/components/SplineFollowerComponent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace Engine::Splines {

void SplineFollowerComponent::Register(TypeRegistry& types) {
    types.Component<SplineFollowerComponent>("SplineFollower")
        .Field("spline", &SplineFollowerComponent::spline_)
        .Field("startFraction", &SplineFollowerComponent::startFraction_, Range{0, 1})
        .Field("orientAlongCurve", &SplineFollowerComponent::orientAlongCurve_);
}

void SplineFollowerComponent::OnCreate() {
    // std::clamp would let NaN through, so non-finite values are turned into 0; 1.5 becomes 1.
    startFraction_ = std::isfinite(startFraction_) ? std::clamp(startFraction_, 0.0f, 1.0f) : 0.0f;
    follower_.SetStartFraction(startFraction_);
    if (const SplineComponent* s = spline_.Get()) follower_.Restart(s->World(), startFraction_);
}

void SplineFollowerComponent::OnEnable() { Place(); }

void SplineFollowerComponent::SetSpline(SplineComponent* spline) {
    spline_ = Ref<SplineComponent>(spline);
    Restart(startFraction_);
}

float SplineFollowerComponent::Fraction() const {
    const SplineComponent* s = spline_.Get();
    return s ? follower_.Fraction(s->World()) : 0.0f;
}

void SplineFollowerComponent::Restart(float fraction) {
    if (const SplineComponent* s = spline_.Get()) follower_.Restart(s->World(), fraction);
    // While inactive or disabled only the follower is reset; the object moves at the next
    // OnEnable.
    if (IsActiveAndEnabled()) Place();
}

bool SplineFollowerComponent::Move(float distance) {
    const SplineComponent* s = spline_.Get();
    if (!s || !Enabled() || IsDestroyed()) return false;
    const bool reached = follower_.Move(s->World(), distance);
    Place();
    if (reached) endReached_.Raise(1.0f);
    // Held in a local, so a handler that calls Restart does not alter the result.
    return reached;
}

void SplineFollowerComponent::Place() {
    const SplineComponent* s = spline_.Get();
    if (!s || IsDestroyed()) return;
    const Spline& curve = s->World();
    // A curve without points has nothing to sample, so the object stays where it is.
    if (curve.Points().empty()) return;
    Transform& t = GetTransform();
    const SplineSample sample = follower_.Sample(curve);
    t.SetPosition(sample.position);
    if (orientAlongCurve_) t.SetRotation(LookRotation(sample.tangent, sample.normal));
}

}  // namespace Engine::Splines
