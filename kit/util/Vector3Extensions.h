#pragma once
// Component-wise helpers on 3-vectors.
#include <glm/vec3.hpp>

namespace Zelmaron::Extension::Runtime {

class Vector3Extensions {
public:
    static glm::vec3 InverseScale(const glm::vec3& a, const glm::vec3& b) { return a / b; }
    // Halves to the even neighbour: 2.5 → 2, 3.5 → 4, −2.5 → −2.
    static glm::vec3 Round(const glm::vec3& a);
    static float AxisSum(const glm::vec3& a) { return a.x + a.y + a.z; }
    // The product of the components, each 0 counted as 1: (0, 0, 0) gives 1.
    static float AxisProduct(const glm::vec3& a);
    static glm::vec3 DiagonalVector(const glm::vec3& a, float value);
    static glm::vec3 Abs(const glm::vec3& a);
    // Each component −1, 0 or 1.
    static glm::vec3 Sign(const glm::vec3& a);
    // Each component clamped into [−|clamp|, +|clamp|] of its own axis.
    static glm::vec3 ClampExtremum(const glm::vec3& a, const glm::vec3& clamp);
    static glm::vec3 ClampExtremum(const glm::vec3& a, float clamp) { return ClampExtremum(a, glm::vec3(clamp)); }
    static void Print(const glm::vec3& a);
};

}  // namespace Zelmaron::Extension::Runtime
