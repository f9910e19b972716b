/*
 * Publishes the box's centre, size and trigger flag to the type registry, with a lower limit of 0
 * on size.
 */
#include "engine/physics/components/BoxCollider.h"

#include "engine/core/TypeRegistry.h"

namespace Engine::Physics {

void BoxCollider::Register(TypeRegistry& types) {
    types.Component<BoxCollider>("BoxCollider")
        .Field("center", &BoxCollider::center_)
        .Field("size", &BoxCollider::size_, AtLeast{0})
        .Field("isTrigger", &BoxCollider::isTrigger_);
}

}  // namespace Engine::Physics
