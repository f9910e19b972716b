/*
 * Stateless helpers that return a new value and leave their arguments unchanged.
 */
#include "kit/util/Vector3Extensions.h"

#include <cmath>

#include <glm/common.hpp>

namespace Zelmaron::Extension::Runtime {

namespace {
// Keeps a zero axis from wiping out a product: (2, 0, 3) gives 6. Negative zero compares equal to
// 0 and also becomes 1.
float OneForZero(float v) { return v == 0.0f ? 1.0f : v; }
}  // namespace

glm::vec3 Vector3Extensions::Round(const glm::vec3& a) {
    // nearbyint rounds halves to even in the default rounding mode.
    return {std::nearbyint(a.x), std::nearbyint(a.y), std::nearbyint(a.z)};
}

float Vector3Extensions::AxisProduct(const glm::vec3& a) { return OneForZero(a.x) * OneForZero(a.y) * OneForZero(a.z); }

glm::vec3 Vector3Extensions::DiagonalVector(const glm::vec3&, float value) { return glm::vec3(value); }

glm::vec3 Vector3Extensions::Abs(const glm::vec3& a) { return glm::abs(a); }

glm::vec3 Vector3Extensions::Sign(const glm::vec3& a) { return glm::sign(a); }

glm::vec3 Vector3Extensions::ClampExtremum(const glm::vec3& a, const glm::vec3& clamp) {
    // The absolute value keeps the lower bound at or below the upper whatever sign the caller
    // passes: 5 limited by −2 gives 2.
    const glm::vec3 limit = glm::abs(clamp);
    return glm::clamp(a, -limit, limit);
}

void Vector3Extensions::Print(const glm::vec3&) {}

}  // namespace Zelmaron::Extension::Runtime
