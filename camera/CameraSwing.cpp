#include "camera/CameraSwing.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace Code::Zelmaron::ZelmaronCamera {

namespace {

// The pivot is never nearer than this, so a pose that looks away from the target still turns
// about something in front of it.
constexpr float kMinPivotDistance = 1.0f;
// Steps measuring a swing's fastest part, and what is added for steps that miss its peak.
constexpr int kPathSteps = 24;
constexpr float kSpeedMargin = 1.03f;

float Ease(float t) { return t * t * (3.0f - 2.0f * t); }

glm::vec3 Forward(const glm::quat& q) { return q * glm::vec3(0.0f, 0.0f, 1.0f); }

struct Orbit {
    glm::vec3 pivot;
    float distance;
    glm::quat rotation;
};

Orbit OrbitOf(const CameraPose& pose) {
    const glm::vec3 forward = Forward(pose.rotation);
    const float distance = std::max(glm::dot(-pose.position, forward), kMinPivotDistance);
    return {pose.position + forward * distance, distance, pose.rotation};
}

float Angle(const glm::quat& a, const glm::quat& b) {
    return 2.0f * std::acos(std::clamp(std::abs(glm::dot(a, b)), 0.0f, 1.0f));
}

}  // namespace

void CameraSwing::Start(const CameraPose& from, const CameraPose& to, float maxSpeed) {
    from_ = from;
    // The fastest the camera goes on the eased path, in distance per whole swing time.
    float fastest = 0.0f;
    glm::vec3 previous = from.position;
    for (int i = 1; i <= kPathSteps; ++i) {
        const glm::vec3 next = At(to, Ease(static_cast<float>(i) / kPathSteps)).position;
        fastest = std::max(fastest, glm::length(next - previous) * kPathSteps);
        previous = next;
    }
    const float turn = Angle(from.rotation, to.rotation) / glm::pi<float>();
    duration_ = std::max(times_.minTime, times_.halfTurnTime * turn);
    if (maxSpeed > 0.0f) duration_ = std::max(duration_, kSpeedMargin * fastest / maxSpeed);
    elapsed_ = 0.0f;
    active_ = duration_ > 0.0f;
}

void CameraSwing::Advance(float dt) {
    if (!active_ || !(dt > 0.0f)) return;
    elapsed_ += dt;
    if (elapsed_ >= duration_) active_ = false;
}

float CameraSwing::Progress() const { return active_ ? Ease(std::clamp(elapsed_ / duration_, 0.0f, 1.0f)) : 1.0f; }

CameraPose CameraSwing::At(const CameraPose& to, float e) const {
    const Orbit a = OrbitOf(from_);
    const Orbit b = OrbitOf(to);
    const glm::quat target = glm::dot(a.rotation, b.rotation) < 0.0f ? -b.rotation : b.rotation;
    const glm::quat rotation = glm::normalize(glm::slerp(a.rotation, target, e));
    const glm::vec3 pivot = glm::mix(a.pivot, b.pivot, e);
    const float distance = a.distance + (b.distance - a.distance) * e;
    return {pivot - Forward(rotation) * distance, rotation};
}

}  // namespace Code::Zelmaron::ZelmaronCamera
