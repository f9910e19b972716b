#pragma once
// Physics in the object model: component types and the per-runtime physics system.
namespace Engine {
class Runtime;
class TypeRegistry;
}  // namespace Engine

namespace Engine::Physics {

class PhysicsSystem;

// BoxCollider, SphereCollider, CapsuleCollider, Rigidbody, ContactLogger, KinematicMover.
// Registering twice does nothing.
void RegisterPhysicsTypes(TypeRegistry& types);

// Creates the runtime's physics system (owned by the runtime, torn down with it) unless it has one;
// colliders and bodies enabled before the call are taken in. Returns the system.
PhysicsSystem& InstallPhysics(Runtime& runtime);

}  // namespace Engine::Physics
