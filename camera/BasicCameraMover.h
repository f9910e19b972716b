#pragma once
// Follows the point smoothly in scaled time: a critically damped position follow and a rotation
// blend, with the current move settings.
#include <glm/vec3.hpp>

#include "camera/ICameraMover.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Code::Zelmaron::ZelmaronCamera {

class BasicCameraMover final : public ICameraMover {
public:
    explicit BasicCameraMover(Engine::Transform& camera) : _camera(&camera) {}

    void Move(const ICameraPoint& cameraPoint, const IMoveSettings& settings) override;
    void Rotate(const ICameraPoint& cameraPoint, const IMoveSettings& settings) override;

private:
    Engine::Ref<Engine::Transform> _camera;
    glm::vec3 _cameraVelocity{0.0f};
};

}  // namespace Code::Zelmaron::ZelmaronCamera
