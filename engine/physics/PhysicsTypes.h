#pragma once
// Value types shared by the physics world and its users. No back-end types appear here.
#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Engine::Physics {

enum class ShapeKind { Box, Sphere, Capsule };

// An object's pose: position, rotation and (lossy) scale.
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};

// Axis-aligned bounds in world space.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Extents() const { return (max - min) * 0.5f; }  // half size
};

// A collider in its owner object's space. Box: centre + full size. Sphere: centre + radius.
// Capsule: centre, radius, full tip-to-tip height along `axis` (0 = x, 1 = y, 2 = z); a height
// below twice the radius gives a sphere.
struct ColliderDesc {
    ShapeKind shape = ShapeKind::Box;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int axis = 1;
    bool isTrigger = false;
    bool enabled = true;
    int layer = 0;  // 0..31
    std::uint64_t user = 0;
};

// Handles. Ids are never reused within one World; 0 is never a valid id.
using ColliderId = std::uint32_t;
using BodyId = std::uint32_t;
inline constexpr BodyId NoBody = 0;

struct BodyDesc {
    float mass = 1.0f;  // > 0
    bool useGravity = true;
    bool isKinematic = false;
    glm::bvec3 freezePosition{false};
    glm::bvec3 freezeRotation{false};
};

// One change of contact between two colliders, a < b. `trigger` is true when either collider is a
// trigger (at the time of the step that raised the event).
struct ContactEvent {
    ColliderId a = 0;
    ColliderId b = 0;
    bool enter = false;
    bool trigger = false;
    bool operator==(const ContactEvent&) const = default;
};

inline constexpr int LayerCount = 32;
// Colliders whose closest distance is at most this are touching.
inline constexpr float ContactOffset = 0.01f;

}  // namespace Engine::Physics
