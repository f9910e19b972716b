/*
 * Describes physics components to a type registry and gives a runtime its physics system. Each
 * Register method pairs a type name and field names with pointers to the members that hold the
 * values, and RegisterPhysicsTypes runs the six of them in turn. InstallPhysics is separate: it
 * registers no types, and it creates a system only when the runtime's service lookup finds none.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ContactLogger.h"
#include "engine/physics/KinematicMover.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace Engine::Physics {

// The field strings are independent of the C++ names, so a member can be renamed without changing
// the name it is registered under. Being a member of the class, the function can take pointers to
// its non-public fields.
void BoxCollider::Register(TypeRegistry& types) {
    types.Component<BoxCollider>("BoxCollider")
        .Field("center", &BoxCollider::center_)
        .Field("size", &BoxCollider::size_)
        .Field("isTrigger", &BoxCollider::isTrigger_);
}

void SphereCollider::Register(TypeRegistry& types) {
    types.Component<SphereCollider>("SphereCollider")
        .Field("center", &SphereCollider::center_)
        .Field("radius", &SphereCollider::radius_)
        .Field("isTrigger", &SphereCollider::isTrigger_);
}

void CapsuleCollider::Register(TypeRegistry& types) {
    types.Component<CapsuleCollider>("CapsuleCollider")
        .Field("center", &CapsuleCollider::center_)
        .Field("radius", &CapsuleCollider::radius_)
        .Field("height", &CapsuleCollider::height_)
        .Field("direction", &CapsuleCollider::direction_)
        .Field("isTrigger", &CapsuleCollider::isTrigger_);
}

void Rigidbody::Register(TypeRegistry& types) {
    types.Component<Rigidbody>("Rigidbody")
        .Field("mass", &Rigidbody::mass_)
        .Field("useGravity", &Rigidbody::useGravity_)
        .Field("isKinematic", &Rigidbody::isKinematic_)
        .Field("freezePositionX", &Rigidbody::freezePositionX_)
        .Field("freezePositionY", &Rigidbody::freezePositionY_)
        .Field("freezePositionZ", &Rigidbody::freezePositionZ_)
        .Field("freezeRotationX", &Rigidbody::freezeRotationX_)
        .Field("freezeRotationY", &Rigidbody::freezeRotationY_)
        .Field("freezeRotationZ", &Rigidbody::freezeRotationZ_);
}

void RegisterPhysicsTypes(TypeRegistry& types) {
    BoxCollider::Register(types);
    SphereCollider::Register(types);
    CapsuleCollider::Register(types);
    Rigidbody::Register(types);
    ContactLogger::Register(types);
    KinematicMover::Register(types);
}

PhysicsSystem& InstallPhysics(Runtime& runtime) {
    // A repeated call hands back the system already in place, so callers need not check first.
    if (PhysicsSystem* existing = runtime.GetService<PhysicsSystem>()) return *existing;
    // Owned by the runtime, which destroys every object first: colliders always unregister from
    // a live system.
    auto system = std::make_shared<PhysicsSystem>(runtime);
    system->DetachFromRuntime();
    runtime.Own(system);
    // The local shared pointer ends here; the reference stays valid because the runtime holds its
    // own share.
    return *system;
}

}  // namespace Engine::Physics
