/*
 * Turns Speed into a rigid-body velocity; creation has to come first, because it finds the body
 * and sets Speed to defaultSpeed.
 */
#include "kit/transform/Mover.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/components/Rigidbody.h"
#include "kit/time/GameTime.h"

namespace Zelmaron::Transforms {

void Mover::OnCreate() {
    _moverBody = Engine::Ref<Engine::Physics::Rigidbody>(Get<Engine::Physics::Rigidbody>());
    if (!_moverBody) Engine::Log::Warningf("{} on '{}' has no Rigidbody to move", TypeName(), GetGameObject().Name());
    Speed = defaultSpeed;
}

void Mover::Move() {
    if (Engine::Physics::Rigidbody* body = _moverBody.Get()) {
        const glm::vec3 forward = GetTransform().Forward();
        const float scale = Speed * Misc::Runtime::GameTime::DeltaTimeWithMultiplier();
        // The facing's y is dropped without rescaling, so an object pitched up by 60° moves at
        // half speed.
        body->SetVelocity({forward.x * scale, body->Velocity().y, forward.z * scale});
    }
    // The last reduction may pass the default: with default 1 and reduction 0.3, 1.5 becomes 1.2,
    // then 0.9, and stays there.
    if (Speed > defaultSpeed) Speed -= reducedAcceleration;
}

}  // namespace Zelmaron::Transforms
