#pragma once
namespace Engine {
class TypeRegistry;
}

namespace Engine::Physics {
// Registers BoxCollider, SphereCollider, CapsuleCollider, Rigidbody, ContactLogger and
// KinematicMover. The physics system is made by the runtime when the first collider or body asks.
void RegisterComponents(TypeRegistry& types);
}  // namespace Engine::Physics
