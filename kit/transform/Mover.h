#pragma once
// Base of objects driven by the rigid body on their object: every physics step the body moves
// horizontally along the object's facing at Speed (scaled by the game's delta-time multiplier)
// while gravity and contacts keep the vertical, and a Speed above defaultSpeed decays by
// reducedAcceleration per step until it no longer exceeds it. What raises Speed is up to the
// derived class, which registers the fields with RegisterFields.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

namespace Engine::Physics {
class Rigidbody;
}

namespace Zelmaron::Transforms {

class Mover : public Engine::Component {
public:
    float CurrentSpeed() const { return Speed; }
    float DefaultSpeed() const { return defaultSpeed; }

protected:
    Mover() { TickOn(Engine::Tick::FixedUpdate); }

    template <class M>
    static Engine::TypeBuilder<M> RegisterFields(Engine::TypeBuilder<M> builder) {
        return builder.Field("defaultSpeed", &Mover::defaultSpeed).Field("reducedAcceleration", &Mover::reducedAcceleration);
    }

    void OnCreate() override;
    void OnFixedUpdate() override { Move(); }
    virtual void Move();

    float Speed = 0.0f;

private:
    float defaultSpeed = 0.0f;
    float reducedAcceleration = 0.01f;
    Engine::Ref<Engine::Physics::Rigidbody> _moverBody;
};

}  // namespace Zelmaron::Transforms
