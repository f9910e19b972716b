#pragma once
// The follow steps of the camera, both independent of the frame rate for a fixed target.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Code::Zelmaron::ZelmaronCamera {

// Rotation blend factors are given per frame at this rate.
inline constexpr float kReferenceFrameRate = 60.0f;

// One step of a critically damped spring from `current` towards `target`: it arrives in roughly
// `smoothTime`, never overshoots and never moves faster than `maxSpeed`. `velocity` is the
// spring's state, read and updated. A step of no time changes nothing.
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float maxSpeed, float dt);

// Normalised blend from `current` towards `target` (the shorter way) that closes `factorPerFrame`
// (clamped to 0..1) of the remaining turn per frame at the reference rate, the same fraction per
// second at any rate.
glm::quat BlendRotation(const glm::quat& current, const glm::quat& target, float factorPerFrame, float dt);

}  // namespace Code::Zelmaron::ZelmaronCamera
