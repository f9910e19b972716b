/*
 * Builds the shape, body and pose descriptions that tests hand to a World, steps that World and
 * collects its contact events, and prints those events readably when a comparison fails.
 */
#pragma once
// Small builders shared by the physics world tests.
#include <ostream>
#include <vector>

#include "engine/physics/World.h"

namespace Engine::Physics {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in ContactEvent's own
// namespace and not in Test.
inline void PrintTo(const ContactEvent& e, std::ostream* os) {
    *os << (e.enter ? "Enter(" : "Exit(") << e.a << ", " << e.b << (e.trigger ? ", trigger)" : ", solid)");
}

}  // namespace Engine::Physics

namespace Engine::Physics::Test {

constexpr float Dt = 1.0f / 60.0f;  // a step at the game's fixed rate

inline ColliderDesc BoxDesc(glm::vec3 size, bool trigger = false, int layer = 0) {
    ColliderDesc d;
    d.shape = ShapeKind::Box;
    d.size = size;
    d.isTrigger = trigger;
    d.layer = layer;
    return d;
}

inline ColliderDesc SphereDesc(float radius) {
    ColliderDesc d;
    d.shape = ShapeKind::Sphere;
    d.radius = radius;
    return d;
}

inline ColliderDesc CapsuleDesc(float radius, float height, int axis) {
    ColliderDesc d;
    d.shape = ShapeKind::Capsule;
    d.radius = radius;
    d.height = height;
    d.axis = axis;
    return d;
}

// glm's quaternion constructor takes w first, so this is no rotation.
inline Pose At(glm::vec3 position) { return Pose{position, glm::quat(1, 0, 0, 0), glm::vec3(1.0f)}; }

inline BodyDesc Kinematic() {
    BodyDesc d;
    d.isKinematic = true;
    return d;
}

// Returns a copy, so a test can keep one step's events while it runs further steps.
inline std::vector<ContactEvent> StepEvents(World& world, float dt = 1.0f / 60.0f) {
    world.Step(dt);
    return {world.Events().begin(), world.Events().end()};
}

}  // namespace Engine::Physics::Test
