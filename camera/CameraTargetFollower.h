#pragma once
// Keeps its object at a target's world position (its rotation stays), so that the camera points
// below it keep their place relative to the target. It runs in the late update before CameraMain
// (its creation order is lower), so the camera follows the target's final position of the frame.
#include "engine/core/Component.h"

namespace Engine {
class TypeRegistry;
}

namespace Code::Zelmaron::ZelmaronCamera {

class CameraTargetFollower final : public Engine::Component {
public:
    static void Register(Engine::TypeRegistry& types);

    CameraTargetFollower() { TickOn(Engine::Tick::LateUpdate); }

protected:
    void OnCreate() override;
    void OnLateUpdate() override { Follow(); }

private:
    void Follow();

    Engine::Ref<Engine::Transform> target;
};

}  // namespace Code::Zelmaron::ZelmaronCamera
