#pragma once
// Scene pieces shared by the physics world benchmarks.
#include <chrono>

#include "engine/physics/World.h"

namespace PhysicsBench {

using namespace Engine::Physics;

inline constexpr float Dt = 1.0f / 60.0f;

inline Pose At(glm::vec3 p) { return Pose{p, glm::quat(1, 0, 0, 0), glm::vec3(1)}; }

inline ColliderDesc Box(glm::vec3 size, bool trigger = false) {
    ColliderDesc d;
    d.size = size;
    d.isTrigger = trigger;
    return d;
}

// Seconds taken by one call of `f`.
template <class F>
double Seconds(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace PhysicsBench
