/*
 * Keeps the body's settings in the component and forwards each change to the physics world while
 * the body is registered there. OnEnable adds the body, or re-enables one that already has an id;
 * OnDisable only disables it, and OnDestroy or the destructor removes it. Velocity and impulses
 * given without registration wait in pending fields. This code reads physics_ and id_ but does not
 * set them, which is left to the befriended PhysicsSystem.
 */
#include "engine/physics/components/Rigidbody.h"

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/InputChecks.h"
#include "engine/physics/components/PhysicsSystem.h"

namespace Engine::Physics {

void Rigidbody::Register(TypeRegistry& types) {
    types.Component<Rigidbody>("Rigidbody")
        .Field("mass", &Rigidbody::mass_, Above{0})
        .Field("useGravity", &Rigidbody::useGravity_)
        .Field("isKinematic", &Rigidbody::isKinematic_)
        .Field("freezePositionX", &Rigidbody::freezePositionX_)
        .Field("freezePositionY", &Rigidbody::freezePositionY_)
        .Field("freezePositionZ", &Rigidbody::freezePositionZ_)
        .Field("freezeRotationX", &Rigidbody::freezeRotationX_)
        .Field("freezeRotationY", &Rigidbody::freezeRotationY_)
        .Field("freezeRotationZ", &Rigidbody::freezeRotationZ_);
}

Rigidbody::~Rigidbody() {
    // The id test skips a body that has no place in the world, so removal can be requested both
    // here and in OnDestroy.
    if (PhysicsSystem* s = physics_; s && id_ != NoBody) s->RemoveBody(*this);
}

bool Rigidbody::IsRegistered() const { return id_ != NoBody && physics_ != nullptr; }

BodyDesc Rigidbody::Desc() const {
    BodyDesc d;
    d.mass = mass_;
    d.useGravity = useGravity_;
    d.isKinematic = isKinematic_;
    d.freezePosition = FreezePosition();
    d.freezeRotation = FreezeRotation();
    return d;
}

void Rigidbody::SetMass(float mass) {
    // Checked before anything is stored, so a rejected mass leaves the field and the world as they
    // were.
    CheckMass(mass, "Rigidbody::SetMass");
    mass_ = mass;
    if (IsRegistered()) physics_->GetWorld().SetMass(id_, mass);
}

void Rigidbody::SetUseGravity(bool useGravity) {
    useGravity_ = useGravity;
    if (IsRegistered()) physics_->GetWorld().SetUseGravity(id_, useGravity);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    // Setting the same value again must not drop the gathered force or force a resync.
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    pendingForce_ = glm::vec3(0.0f);
    if (IsRegistered()) {
        physics_->GetWorld().SetKinematic(id_, kinematic);
        syncedVersion_ = ~0ull;  // a body turned kinematic starts from its transform
    }
}

void Rigidbody::SetConstraints(glm::bvec3 freezePosition, glm::bvec3 freezeRotation) {
    freezePositionX_ = freezePosition.x;
    freezePositionY_ = freezePosition.y;
    freezePositionZ_ = freezePosition.z;
    freezeRotationX_ = freezeRotation.x;
    freezeRotationY_ = freezeRotation.y;
    freezeRotationZ_ = freezeRotation.z;
    if (IsRegistered()) physics_->GetWorld().SetFreeze(id_, freezePosition, freezeRotation);
}

glm::vec3 Rigidbody::Velocity() const {
    if (IsRegistered()) return physics_->GetWorld().Velocity(id_);
    return isKinematic_ ? glm::vec3(0.0f) : pendingVelocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    CheckFinite(velocity, "Rigidbody::SetVelocity", "velocity");
    if (IsRegistered()) {
        physics_->GetWorld().SetVelocity(id_, velocity);
        return;
    }
    pendingVelocity_ = velocity;
    // Tells a requested velocity of zero apart from no request, which the vector alone cannot.
    hasPendingVelocity_ = true;
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    CheckFinite(force, "Rigidbody::AddForce", "force");
    if (isKinematic_) return;
    switch (mode) {
        case ForceMode::Force:
            // Forces add up whether or not the body is registered: two calls with (0, 5, 0) leave
            // (0, 10, 0).
            pendingForce_ += force;
            break;
        case ForceMode::Impulse:
            if (IsRegistered()) {
                physics_->GetWorld().AddImpulse(id_, force);
            } else {
                pendingImpulse_ += force;
            }
            break;
        case ForceMode::VelocityChange:
            // Works in and out of the world, as both calls pick the same source: a pending (1, 0,
            // 0) plus (2, 0, 0) becomes (3, 0, 0).
            SetVelocity(Velocity() + force);
            break;
    }
}

void Rigidbody::OnEnable() {
    if (id_ == NoBody) {
        GetRuntime().GetSystem<PhysicsSystem>().AddBody(*this);
    } else {
        // Disabling kept the id, so the body is switched on again instead of added twice.
        physics_->EnableBody(*this);
    }
}

void Rigidbody::OnDisable() {
    if (PhysicsSystem* s = physics_; s && id_ != NoBody) s->DisableBody(*this);
}

void Rigidbody::OnDestroy() {
    if (PhysicsSystem* s = physics_; s && id_ != NoBody) s->RemoveBody(*this);
}

}  // namespace Engine::Physics
