#pragma once
// The rolling piece in a hole of a holes stripe. Its roll animation (the first animator of its
// subtree) stands still until the first touch by a collider on the hero's layer; then `stripe`
// shifts along its parent's -x by the hero's distance to `point`, the animation runs at
// `rollingSpeed` for the share of its clip still ahead, and the hole above is destroyed without
// giving anything (RollingStripeMessage).
#include "engine/core/Component.h"
#include "kit/sketch/TrackSketch.h"
#include "track/stations/RollingStripeMessage.h"

namespace Engine {
class TypeRegistry;
namespace Anim {
class Animator;
}
namespace Physics {
class Collider;
}
}  // namespace Engine

namespace Quib::Interactive {

class RollingStripe final : public Engine::Component, public Zelmaron::Sketch::ITrackPiece {
public:
    static void Register(Engine::TypeRegistry& types);
    void Sketch(Zelmaron::Sketch::TrackSketch& sketch) const override;

    // The seconds the roll runs at `rollingSpeed` when touched at `near` of `full` from the point.
    static double RollDuration(float full, float near, float clip, float rollingSpeed);

protected:
    void OnCreate() override;

private:
    void Roll(Engine::Physics::Collider& other);

    Engine::Ref<Engine::Transform> point;
    Engine::Ref<Engine::Transform> stripe;
    float rollingSpeed = 10.0f;

    Engine::Ref<Engine::Anim::Animator> _animator;
};

}  // namespace Quib::Interactive
