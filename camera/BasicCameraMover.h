#pragma once
// Follows the point smoothly in scaled time with the current move settings. The point's place is
// its follow target (its parent) plus its offset from there: the target is followed by a
// critically damped spring, so the camera trails a moving hero as a spring chasing the point
// would, and the offset is taken as it is, so when the point changes the camera swings to the new
// offset about what it frames (CameraSwing) instead of heading straight there. A swing starts
// from the target itself and takes on the spring's trail as it goes, so the hero is framed as the
// swing intends even while it speeds up. The rotation blends towards the point's, and follows the
// swing while one is under way.
#include <glm/vec3.hpp>

#include "camera/CameraSwing.h"
#include "camera/ICameraMover.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Code::Zelmaron::ZelmaronCamera {

class BasicCameraMover final : public ICameraMover {
public:
    explicit BasicCameraMover(Engine::Transform& camera, CameraSwingTimes swingTimes = {})
        : _camera(&camera), _swing(swingTimes) {}

    void Move(const ICameraPoint& cameraPoint, const IMoveSettings& settings) override;
    void Rotate(const ICameraPoint& cameraPoint, const IMoveSettings& settings) override;

private:
    // The camera's pose now on its way to `point`, in the world.
    CameraPose Aim(const Engine::Transform& point) const;
    // What the offset is taken from: the spring's target, or on a swing's way to it the point's frame.
    glm::vec3 Origin(const Engine::Transform& point) const;

    Engine::Ref<Engine::Transform> _camera;
    glm::vec3 _cameraVelocity{0.0f};  // of the followed target's spring
    glm::vec3 _target{0.0f};          // where the spring has the followed target
    CameraSwing _swing;
    // The point followed last (compared, never read); the first is where the camera was put.
    const Engine::Transform* _lastPoint = nullptr;
};

}  // namespace Code::Zelmaron::ZelmaronCamera
