#pragma once
// Collects the camera points that announce themselves and stands, to CameraMain, for the one that
// game events selected: Portrait on its first frame, OnRunFloating when the run starts,
// DirectBehind during an acceleration, OnRope on a rope, Finish on a win.
#include <vector>

#include "camera/ICameraPoint.h"
#include "engine/core/Component.h"

namespace Engine {
class TypeRegistry;
}

namespace Code::Zelmaron::ZelmaronCamera {

class CameraPointsSwitch final : public Engine::Component, public ICameraPoint {
public:
    static void Register(Engine::TypeRegistry& types);

    // The current point's name (Default before the first selection).
    CameraPointName PointName() const override;
    Engine::Transform* Transform() const override;

    // Makes the first announced point of that name current; throws CameraPointNotFoundException
    // (the current point stays) when there is none.
    void SetCameraPoint(CameraPointName pointName);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    // SetCameraPoint for a game event: a missing point is logged, the event's other receivers
    // still get it.
    void Select(CameraPointName pointName);

    std::vector<Engine::Ref<ICameraPoint>> _cameraPoints;
    Engine::Ref<ICameraPoint> _currentCameraPoint;
};

}  // namespace Code::Zelmaron::ZelmaronCamera
