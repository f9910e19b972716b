#pragma once
// One contact change of a watched collider: the other collider and whether the contact begins or
// ends. The collider pointer is valid during the handler that receives it; keep a
// Engine::Ref<Engine::Physics::Collider> to hold on to it longer.
#include "kit/collision/CollisionPhase.h"

namespace Engine::Physics {
class Collider;
}

namespace Zelmaron::Collision {

class CollisionData {
public:
    CollisionData(Engine::Physics::Collider* other, ::Zelmaron::Collision::CollisionPhase collisionPhase)
        : other_(other), collisionPhase_(collisionPhase) {}

    Engine::Physics::Collider* Other() const { return other_; }
    ::Zelmaron::Collision::CollisionPhase CollisionPhase() const { return collisionPhase_; }

private:
    Engine::Physics::Collider* other_;
    ::Zelmaron::Collision::CollisionPhase collisionPhase_;
};

}  // namespace Zelmaron::Collision
