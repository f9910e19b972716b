#include "engine/physics/components/CapsuleCollider.h"

#include "engine/core/TypeRegistry.h"

namespace Engine::Physics {

void CapsuleCollider::Register(TypeRegistry& types) {
    types.Component<CapsuleCollider>("CapsuleCollider")
        .Field("center", &CapsuleCollider::center_)
        .Field("radius", &CapsuleCollider::radius_)
        .Field("height", &CapsuleCollider::height_)
        .Field("direction", &CapsuleCollider::direction_)
        .Field("isTrigger", &CapsuleCollider::isTrigger_);
}

}  // namespace Engine::Physics
