#pragma once
// A named camera pose placed in the level. It announces itself when it is created; the designer's
// two commands capture the main camera's pose onto the point or preview the point's pose.
#include "camera/ICameraPoint.h"
#include "engine/core/Component.h"

namespace Engine {
class TypeRegistry;
}

namespace Code::Zelmaron::ZelmaronCamera {

class CameraPoint final : public Engine::Component, public ICameraPoint {
public:
    static void Register(Engine::TypeRegistry& types);

    CameraPointName PointName() const override { return cameraPointName; }
    Engine::Transform* Transform() const override { return &GetTransform(); }

    // Authoring commands (throw std::runtime_error when the scene has no main camera): the point
    // takes the main camera's world pose, or the main camera takes the point's.
    void PointToCameraPosition();
    void CameraToPointPosition();

protected:
    void OnCreate() override;

private:
    bool disableRendererOnAwake = true;
    CameraPointName cameraPointName = CameraPointName::Default;
};

}  // namespace Code::Zelmaron::ZelmaronCamera
