/*
 * Turns scaled dimensions into Bullet convex shapes and resizes such shapes in place. Both paths
 * set the margin after the extents, so a resized shape matches a newly made one.
 */
#include "engine/physics/BulletShapes.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

namespace Engine::Physics {

std::unique_ptr<btConvexShape> MakeBulletShape(const ShapeDims& dims, float boxMargin) {
    switch (dims.kind) {
        case ShapeKind::Box: {
            const glm::vec3 h = dims.halfExtents;
            auto box = std::make_unique<btBoxShape>(btVector3(h.x, h.y, h.z));
            box->setMargin(boxMargin);  // keeps the outer extents, moves the margin inside
            return box;
        }
        case ShapeKind::Sphere:
            return std::make_unique<btSphereShape>(dims.radius);
        case ShapeKind::Capsule: {
            // Bullet takes the full distance between the cap centres, without the caps: a half
            // segment of 0.5 and a radius of 0.3 give 1.0 here and a total length of 1.6.
            const float segment = dims.halfSegment * 2.0f;
            if (dims.axis == 0) return std::make_unique<btCapsuleShapeX>(dims.radius, segment);
            if (dims.axis == 2) return std::make_unique<btCapsuleShapeZ>(dims.radius, segment);
            return std::make_unique<btCapsuleShape>(dims.radius, segment);
        }
    }
    return nullptr;
}

// The casts are unchecked, so `from` must truly describe `shape`.
bool ResizeBulletShape(btConvexShape& shape, const ShapeDims& from, const ShapeDims& to, float boxMargin) {
    if (from.kind != to.kind) return false;
    switch (to.kind) {
        case ShapeKind::Box: {
            auto& box = static_cast<btBoxShape&>(shape);
            const glm::vec3 h = to.halfExtents;
            // setMargin preserves the outer size by shifting the stored dimensions. With the old
            // margin left in place, the box would end up larger by that margin.
            box.setMargin(0.0f);  // the implicit dimensions are the extents now
            box.setImplicitShapeDimensions(btVector3(h.x, h.y, h.z));
            box.setMargin(boxMargin);
            return true;
        }
        case ShapeKind::Sphere:
            static_cast<btSphereShape&>(shape).setUnscaledRadius(to.radius);
            return true;
        case ShapeKind::Capsule: {
            // The axis is fixed when a Bullet capsule is constructed.
            if (from.axis != to.axis) return false;
            auto& capsule = static_cast<btCapsuleShape&>(shape);
            btVector3 dims(to.radius, to.radius, to.radius);
            dims[to.axis] = to.halfSegment;
            capsule.setImplicitShapeDimensions(dims);
            // A capsule's margin is its radius (its own setMargin ignores every value).
            capsule.btConvexInternalShape::setMargin(to.radius);
            return true;
        }
    }
    return false;
}

float ResponseBoxMargin(const ShapeDims& dims) {
    // A smallest half extent of 0.02 gives a margin of 0.01; from 0.08 upwards the result stays
    // 0.04.
    const float thinnest = std::min({dims.halfExtents.x, dims.halfExtents.y, dims.halfExtents.z});
    return std::min(0.04f, 0.5f * thinnest);
}

}  // namespace Engine::Physics
