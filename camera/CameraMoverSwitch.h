#pragma once
// The mover CameraMain uses: it follows (BasicCameraMover) until the run is lost, then leaves the
// camera where it is (NullCameraMover) for the rest of the level.
#include "camera/BasicCameraMover.h"
#include "camera/CameraSwing.h"
#include "camera/ICameraMover.h"
#include "camera/NullCameraMover.h"
#include "engine/rx/SubscriptionBag.h"

namespace Engine {
class Transform;
}

namespace Code::Zelmaron::ZelmaronCamera {

class CameraMoverSwitch final : public ICameraMover, public Engine::Rx::IDisposable {
public:
    explicit CameraMoverSwitch(Engine::Transform& camera, CameraSwingTimes swingTimes = {});

    void Move(const ICameraPoint& cameraPoint, const IMoveSettings& settings) override;
    void Rotate(const ICameraPoint& cameraPoint, const IMoveSettings& settings) override;
    void Dispose() override { _disposable.Clear(); }

private:
    Engine::Rx::SubscriptionBag _disposable;
    BasicCameraMover _follow;
    NullCameraMover _still;
    ICameraMover* _currentMover = &_follow;
};

}  // namespace Code::Zelmaron::ZelmaronCamera
