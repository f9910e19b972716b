#pragma once
// The size of a collider's shape once its owner's scale is applied.
#include <glm/vec3.hpp>

#include "engine/physics/PhysicsTypes.h"

namespace Engine::Physics {

struct ShapeDims {
    ShapeKind kind = ShapeKind::Box;
    glm::vec3 halfExtents{0.0f};  // box
    float radius = 0.0f;          // sphere, capsule
    float halfSegment = 0.0f;     // capsule: half the distance between the two cap centres
    int axis = 1;                 // capsule

    bool operator==(const ShapeDims&) const = default;
};

// Boxes scale exactly per axis; spheres take the largest axis scale; capsules scale their length by
// the axis scale and their radius by the larger of the two other axis scales. Negative scale
// counts by its size.
ShapeDims ScaleShape(const ColliderDesc& desc, glm::vec3 scale);

}  // namespace Engine::Physics
