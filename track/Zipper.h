#pragma once
// A speed booster on the track. Its animation (the first Animator of its subtree) stands frozen
// until the first entry into `colliderZipper` by a collider with a HeroMover on its object or a
// parent; then the animation runs at `animationSpeed` and the boost is announced once
// (AccelerationMessage). Other colliders are ignored and do not use it up.
#include "engine/core/Component.h"
#include "kit/sketch/TrackSketch.h"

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

class Zipper final : public Engine::Component, public Zelmaron::Sketch::ITrackPiece {
public:
    static void Register(Engine::TypeRegistry& types);
    void Sketch(Zelmaron::Sketch::TrackSketch& sketch) const override;

protected:
    void OnCreate() override;

private:
    void Fire();

    float animationSpeed = 1.0f;
    float accelerationForHero = 2.0f;
    float accelerationDuration = 3.0f;
    Engine::Ref<Engine::Physics::Collider> colliderZipper;

    Engine::Ref<Engine::Anim::Animator> _animator;
};

}  // namespace Quib::Interactive
