/*
 * Publishes the capsule's fields to the type registry with their limits: radius and height from 0
 * up, direction 0 to 2, the axis index that Shape() passes on.
 */
#include "engine/physics/components/CapsuleCollider.h"

#include "engine/core/TypeRegistry.h"

namespace Engine::Physics {

void CapsuleCollider::Register(TypeRegistry& types) {
    types.Component<CapsuleCollider>("CapsuleCollider")
        .Field("center", &CapsuleCollider::center_)
        .Field("radius", &CapsuleCollider::radius_, AtLeast{0})
        .Field("height", &CapsuleCollider::height_, AtLeast{0})
        .Field("direction", &CapsuleCollider::direction_, Range{0, 2})
        .Field("isTrigger", &CapsuleCollider::isTrigger_);
}

}  // namespace Engine::Physics
