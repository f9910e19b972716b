/*
 * Binds the sphere's centre, radius and trigger flag to named fields, with the radius bounded
 * below by zero, zero included.
 */
#include "engine/physics/components/SphereCollider.h"

#include "engine/core/TypeRegistry.h"

namespace Engine::Physics {

void SphereCollider::Register(TypeRegistry& types) {
    types.Component<SphereCollider>("SphereCollider")
        .Field("center", &SphereCollider::center_)
        .Field("radius", &SphereCollider::radius_, AtLeast{0})
        .Field("isTrigger", &SphereCollider::isTrigger_);
}

}  // namespace Engine::Physics
