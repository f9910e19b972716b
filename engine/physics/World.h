#pragma once
// The physics world: colliders, rigid bodies, the layer matrix and the contact event stream.
//
// Colliders are given in their owner object's space and placed by the owner's pose:
//   - a static collider (body == NoBody) takes its owner's world pose;
//   - a body collider takes its owner's pose relative to the body's object (identity when the
//     collider sits on the body's own object). Its world scale is body scale * that pose's scale.
// Boxes follow non-uniform scale exactly; spheres and capsules take the largest relevant axis scale.
//
// Dynamic bodies are simulated; read their pose back with BodyPose() after each Step(). Static
// colliders and kinematic bodies are moved by the caller (SetColliderPose / SetBodyPose) and are
// teleported: the next Step() sees the new pose, nothing sweeps in between. Setting an unchanged
// pose costs almost nothing, so callers may re-submit every pose before each step.
//
// Contacts: after each Step(), every pair of enabled colliders whose closest distance is at most
// ContactOffset (touching at distance 0 counts), whose layers meet and of which at least one belongs
// to a body (kinematic or dynamic) is compared with the previous step's set. New pairs raise Enter,
// vanished pairs raise Exit; see ContactTracker.h for the order. Two colliders of the same body
// never pair; static-static pairs are never reported. A collider that is disabled or removed leaves
// its pairs silently (no Exit); re-enabled while still touching, it gets a fresh Enter. Pairs that
// stop qualifying for other reasons (layer change, body removed so both are static) exit normally.
// Trigger pairs (either collider a trigger) never push; solid pairs with a dynamic body respond.
//
// Every body keeps its centre of mass at its object's origin. Kinematic bodies ignore
// SetVelocity/AddImpulse, report zero velocity and never sleep.
//
// Sleeping: a dynamic body that has moved slower than 0.05 m/s and turned slower than 0.05 rad/s
// for two seconds falls asleep, together with the dynamic bodies it touches once they all have.
// Asleep it costs a step nothing, keeps its pose, reports zero velocity and keeps its contacts (no
// exit or enter while asleep). It wakes when it is changed (velocity, impulse, pose, mass, gravity, freeze, its
// colliders), when a dynamic or kinematic body moves against it, and when a solid collider near it
// is added, moved, changed, disabled or removed. A sleeping body's pose need not be read back.
//
// Errors: bad arguments throw std::invalid_argument naming the call and the field; unknown or
// removed ids throw std::out_of_range. Ids are never reused. The same sequence of calls gives the
// same poses and events.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include <glm/vec3.hpp>

#include "engine/physics/PhysicsTypes.h"

namespace Engine::Physics {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Default (0, -9.81, 0).
    void SetGravity(glm::vec3 gravity);
    glm::vec3 Gravity() const;
    // Symmetric; all layers meet by default. Throws for layers outside 0..31.
    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;

    // Bodies.
    BodyId AddBody(const BodyDesc& desc, const Pose& objectWorldPose);
    // The body's colliders stay where they are, as static colliders.
    void RemoveBody(BodyId body);
    bool HasBody(BodyId body) const;
    // A disabled body is out of the simulation, and it and its colliders are out of every pair
    // (they leave their contacts without an exit); it stops, and keeps its colliders and everything
    // else, so that enabling it again (where SetBodyPose put it) allocates nothing. Enabled by default.
    void SetBodyEnabled(BodyId body, bool enabled);
    bool IsBodyEnabled(BodyId body) const;
    void SetBodyPose(BodyId body, const Pose& objectWorldPose);  // teleports; keeps velocity
    Pose BodyPose(BodyId body) const;
    void SetKinematic(BodyId body, bool kinematic);  // switching either way stops the body
    bool IsKinematic(BodyId body) const;
    bool IsSleeping(BodyId body) const;  // false for kinematic bodies
    void SetUseGravity(BodyId body, bool useGravity);
    bool UsesGravity(BodyId body) const;
    void SetMass(BodyId body, float mass);
    float Mass(BodyId body) const;
    void SetFreeze(BodyId body, glm::bvec3 position, glm::bvec3 rotation);
    glm::vec3 Velocity(BodyId body) const;
    void SetVelocity(BodyId body, glm::vec3 velocity);  // frozen axes stay 0
    void AddImpulse(BodyId body, glm::vec3 impulse);    // at the centre of mass
    std::size_t BodyCount() const;

    // Colliders. `ownerPose` means the owner's world pose for static colliders and the owner's pose
    // relative to the body's object for body colliders.
    ColliderId AddCollider(const ColliderDesc& desc, BodyId body, const Pose& ownerPose);
    void RemoveCollider(ColliderId collider);
    bool HasCollider(ColliderId collider) const;
    void SetColliderPose(ColliderId collider, const Pose& ownerPose);
    // Moves the collider to another body (or NoBody: static) with a pose of the same meaning.
    void SetColliderBody(ColliderId collider, BodyId body, const Pose& ownerPose);
    BodyId ColliderBody(ColliderId collider) const;
    // Replaces shape, centre, size, trigger, enabled, layer and user value at once.
    void SetColliderDesc(ColliderId collider, const ColliderDesc& desc);
    const ColliderDesc& Desc(ColliderId collider) const;
    void SetColliderEnabled(ColliderId collider, bool enabled);
    void SetTrigger(ColliderId collider, bool trigger);
    bool IsTrigger(ColliderId collider) const;
    void SetLayer(ColliderId collider, int layer);
    void SetUser(ColliderId collider, std::uint64_t user);
    std::uint64_t User(ColliderId collider) const;
    // World axis-aligned bounds from the current pose (valid before any step, also when disabled).
    Bounds WorldBounds(ColliderId collider) const;
    std::size_t ColliderCount() const;

    // One simulation step of `dt` seconds (>= 0), then contact diffing.
    void Step(float dt);
    // Does now what the next Step() would do first for the static colliders added since: builds
    // them into the broadphases (a load's frame, rather than the first step after it).
    void Prepare();
    // Events of the last Step(); valid until the next Step().
    std::span<const ContactEvent> Events() const;
    // Whether the pair was touching after the last Step().
    bool Touching(ColliderId a, ColliderId b) const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine::Physics
