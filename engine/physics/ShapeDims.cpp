/*
 * Turns a collider description and its owner's scale into final shape sizes, leaving the fields
 * that the shape kind does not use at their defaults.
 */
#include "engine/physics/ShapeDims.h"

#include <algorithm>
#include <cmath>

namespace Engine::Physics {

ShapeDims ScaleShape(const ColliderDesc& desc, glm::vec3 scale) {
    const glm::vec3 s = glm::abs(scale);
    ShapeDims dims;
    dims.kind = desc.shape;
    switch (desc.shape) {
        case ShapeKind::Box:
            dims.halfExtents = desc.size * s * 0.5f;
            break;
        case ShapeKind::Sphere:
            dims.radius = desc.radius * std::max({s.x, s.y, s.z});
            break;
        case ShapeKind::Capsule: {
            const int a = desc.axis;
            const float along = s[a];
            const float across = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
            dims.axis = a;
            dims.radius = desc.radius * across;
            // Height 2, radius 0.5, axis y, scale (2, 1, 1): the radius becomes 1 and this gives 1
            // - 1 = 0, a sphere.
            dims.halfSegment = std::max(0.0f, desc.height * along * 0.5f - dims.radius);
            break;
        }
    }
    return dims;
}

}  // namespace Engine::Physics
