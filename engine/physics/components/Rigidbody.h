#pragma once
// A rigid body: the colliders on its object and on descendants without a nearer Rigidbody move
// with it. Dynamic bodies are simulated and write their position and rotation back to the
// transform after each physics step; moving the transform of a dynamic body teleports it at the
// next step. Kinematic bodies follow their transform at every step and are never pushed.
// The body takes part while the component is enabled and its object active; velocity is not kept
// across a deactivation. Velocity and impulses given before the body first enters the world, or
// while it is out of it, are kept and apply when it enters. A body whose object goes inactive keeps
// its place in the world, so that activating it again allocates nothing.
#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

namespace Engine {
class TypeRegistry;
}

namespace Engine::Physics {

class PhysicsSystem;

enum class ForceMode {
    Force,           // newtons, applied over the next physics step
    Impulse,         // newton-seconds, at once
    VelocityChange,  // metres per second, at once, mass ignored
};

class Rigidbody final : public Component {
public:
    static void Register(TypeRegistry& types);
    ~Rigidbody() override;

    float Mass() const { return mass_; }
    void SetMass(float mass);  // > 0, else std::invalid_argument
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    bool IsKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);  // switching stops the body
    glm::bvec3 FreezePosition() const { return {freezePositionX_, freezePositionY_, freezePositionZ_}; }
    glm::bvec3 FreezeRotation() const { return {freezeRotationX_, freezeRotationY_, freezeRotationZ_}; }
    void SetConstraints(glm::bvec3 freezePosition, glm::bvec3 freezeRotation);

    // Zero for kinematic bodies; frozen axes stay zero.
    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    void AddImpulse(const glm::vec3& impulse) { AddForce(impulse, ForceMode::Impulse); }
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);

    bool IsRegistered() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsSystem;

    BodyDesc Desc() const;

    float mass_ = 1.0f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool freezePositionX_ = false;
    bool freezePositionY_ = false;
    bool freezePositionZ_ = false;
    bool freezeRotationX_ = false;
    bool freezeRotationY_ = false;
    bool freezeRotationZ_ = false;

    // Kept while the body is not in the world.
    glm::vec3 pendingVelocity_{0.0f};
    glm::vec3 pendingImpulse_{0.0f};
    bool hasPendingVelocity_ = false;
    glm::vec3 pendingForce_{0.0f};  // applied over the next step

    PhysicsSystem* physics_ = nullptr;  // while registered; the system outlives every component
    BodyId id_ = NoBody;
    bool simulated_ = false;  // enabled in the world
    std::size_t slot_ = 0;
    unsigned long long syncedVersion_ = ~0ull;
};

}  // namespace Engine::Physics
