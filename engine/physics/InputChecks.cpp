/*
 * Rejects bad physics arguments by throwing at the first problem found, so one exception names one
 * field. The larger checks are built from the smaller ones, and the layer range is left to
 * LayerMatrix.
 */
#include "engine/physics/InputChecks.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/physics/LayerMatrix.h"

namespace Engine::Physics {
namespace {

[[noreturn]] void Fail(const char* call, const char* field, const std::string& what) {
    throw std::invalid_argument(std::string(call) + ": " + field + " " + what);
}

bool Finite(float f) { return std::isfinite(f); }

}  // namespace

void CheckFinite(glm::vec3 v, const char* call, const char* field) {
    if (!Finite(v.x) || !Finite(v.y) || !Finite(v.z)) Fail(call, field, "must be finite");
}

// Zero and negative scales pass, and the rotation need not be normalised.
void CheckPose(const Pose& pose, const char* call) {
    CheckFinite(pose.position, call, "pose.position");
    CheckFinite(pose.scale, call, "pose.scale");
    const glm::quat& q = pose.rotation;
    if (!Finite(q.w) || !Finite(q.x) || !Finite(q.y) || !Finite(q.z)) Fail(call, "pose.rotation", "must be finite");
    // This compares the squared length, so the limit is a length of about 1e-6.
    if (glm::dot(q, q) < 1e-12f) Fail(call, "pose.rotation", "must not be a zero quaternion");
}

// Only the fields that the chosen shape uses are checked, apart from center and layer: a sphere
// with a NaN size passes. Zero dimensions are accepted.
void CheckColliderDesc(const ColliderDesc& desc, const char* call) {
    CheckFinite(desc.center, call, "center");
    switch (desc.shape) {
        case ShapeKind::Box:
            CheckFinite(desc.size, call, "size");
            if (desc.size.x < 0 || desc.size.y < 0 || desc.size.z < 0) Fail(call, "size", "must not be negative");
            break;
        case ShapeKind::Capsule:
            // NaN compares false with everything, so `< 0` alone would let it through.
            if (!Finite(desc.height) || desc.height < 0)
                Fail(call, "height", "must be finite and >= 0 (got " + std::to_string(desc.height) + ")");
            if (desc.axis < 0 || desc.axis > 2) Fail(call, "axis", "must be 0, 1 or 2 (got " + std::to_string(desc.axis) + ")");
            // A capsule has a radius too, so it shares the sphere's check.
            [[fallthrough]];
        case ShapeKind::Sphere:
            if (!Finite(desc.radius) || desc.radius < 0)
                Fail(call, "radius", "must be finite and >= 0 (got " + std::to_string(desc.radius) + ")");
            break;
        // Reached when an out-of-range number was cast to the enum.
        default:
            Fail(call, "shape", "is not a known shape kind");
    }
    LayerMatrix::CheckLayer(desc.layer, call);
}

void CheckMass(float mass, const char* call) {
    // Unlike the dimensions of a collider, a mass of zero is refused.
    if (!Finite(mass) || mass <= 0) Fail(call, "mass", "must be finite and > 0 (got " + std::to_string(mass) + ")");
}

void CheckBodyDesc(const BodyDesc& desc, const char* call) { CheckMass(desc.mass, call); }

}  // namespace Engine::Physics
