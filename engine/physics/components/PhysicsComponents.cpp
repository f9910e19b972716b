/*
 * Adds the physics component types to a type registry in one call, or none of them if the registry
 * turns the library name down.
 */
#include "engine/physics/components/PhysicsComponents.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/components/BoxCollider.h"
#include "engine/physics/components/CapsuleCollider.h"
#include "engine/physics/components/ContactLogger.h"
#include "engine/physics/components/KinematicMover.h"
#include "engine/physics/components/Rigidbody.h"
#include "engine/physics/components/SphereCollider.h"

namespace Engine::Physics {

void RegisterComponents(TypeRegistry& types) {
    // Must stay ahead of the Register calls: a false result returns before a single type is added.
    if (!types.AddLibrary("engine/physics")) return;
    BoxCollider::Register(types);
    SphereCollider::Register(types);
    CapsuleCollider::Register(types);
    Rigidbody::Register(types);
    ContactLogger::Register(types);
    KinematicMover::Register(types);
}

}  // namespace Engine::Physics
