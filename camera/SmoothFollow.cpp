/*
 * Computes one step of position and one of rotation from the arguments alone. SmoothDamp keeps its
 * state in the caller's velocity, so the same variable must be passed from step to step.
 */
#include "camera/SmoothFollow.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace Code::Zelmaron::ZelmaronCamera {

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float maxSpeed, float dt) {
    // The negated test also returns here for a NaN dt.
    if (!(dt > 0.0f)) return current;
    smoothTime = std::max(smoothTime, 1e-4f);
    maxSpeed = std::max(maxSpeed, 0.0f);
    const float omega = 2.0f / smoothTime;
    const float decay = std::exp(-omega * dt);

    // Aim at most maxSpeed * smoothTime away, so the spring's own speed stays near the limit.
    glm::vec3 change = current - target;
    const float maxChange = maxSpeed * smoothTime;
    const float distance = glm::length(change);
    if (distance > maxChange) change *= maxChange / distance;
    const glm::vec3 goal = current - change;

    // The exact spring step over dt.
    const glm::vec3 temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    glm::vec3 next = goal + (change + temp) * decay;

    // A positive dot product means next lies past the target: from 0 towards 10, a next of 10.5
    // gives 10 * 0.5 = 5, so the step ends on the target at rest.
    if (glm::dot(target - current, next - target) > 0.0f) {
        next = target;
        velocity = glm::vec3(0.0f);
    }
    const glm::vec3 step = next - current;
    const float stepLength = glm::length(step);
    if (stepLength > maxSpeed * dt) {
        next = current + step * (maxSpeed * dt / stepLength);
        velocity = (next - current) / dt;
    }
    return next;
}

glm::quat BlendRotation(const glm::quat& current, const glm::quat& target, float factorPerFrame, float dt) {
    const float factor = std::clamp(factorPerFrame, 0.0f, 1.0f);
    // With factor 0.1, a step of 1/30 s gives 1 - 0.9^2 = 0.19, the same as two steps of 1/60 s.
    const float t = dt > 0.0f ? 1.0f - std::pow(1.0f - factor, dt * kReferenceFrameRate) : 0.0f;
    const glm::quat to = glm::dot(current, target) < 0.0f ? -target : target;
    return glm::normalize(current * (1.0f - t) + to * t);
}

}  // namespace Code::Zelmaron::ZelmaronCamera
