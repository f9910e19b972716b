#pragma once
// Moves its object along a spline component by distance (scene type "SplineFollower").
//
// Fields: spline (reference to a Spline component), startFraction (0..1, where it stands when
// created), orientAlongCurve (take the curve's rotation too: +Z along it, +Y towards its normal).
//
// While the component is enabled, Move(distance) advances it (never past either end) and places
// its object at once, and every frame the object is put back on the curve (after the update
// hooks), so it stays on a spline that moves. EndReached is raised once, with the fraction 1,
// when a move reaches the end, after the object was placed there; Restart or moving back arms it
// again. Disabled, it leaves its object alone and Move does nothing.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/spline/components/SplineComponent.h"
#include "engine/rx/Event.h"
#include "engine/spline/SplineFollower.h"

namespace Engine {
class TypeRegistry;
}

namespace Engine::Splines {

class SplineFollowerComponent final : public Component {
public:
    SplineFollowerComponent() { TickOn(Tick::Follow); }
    static void Register(TypeRegistry& types);

    SplineComponent* GetSpline() const { return spline_.Get(); }
    // Follows `spline` from its start fraction.
    void SetSpline(SplineComponent* spline);

    // Returns true when this move reached the end.
    bool Move(float distance);
    void Restart(float fraction);
    void Restart() { Restart(startFraction_); }

    float Distance() const { return follower_.Distance(); }
    float Fraction() const;
    float StartFraction() const { return startFraction_; }
    bool OrientsAlongCurve() const { return orientAlongCurve_; }
    void SetOrientAlongCurve(bool orient) { orientAlongCurve_ = orient; }

    Rx::Event<float>& EndReached() { return endReached_; }

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void OnUpdate() override { Place(); }
    void Place();

    Ref<SplineComponent> spline_;
    float startFraction_ = 0.0f;
    bool orientAlongCurve_ = true;

    SplineFollower follower_;
    Rx::Event<float> endReached_;
};

}  // namespace Engine::Splines
