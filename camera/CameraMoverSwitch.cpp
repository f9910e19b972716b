/*
 * Forwards each call to the mover that _currentMover points at, initially the following one. A
 * lost game repoints it to the still one, and nothing here points it back.
 */
#include "camera/CameraMoverSwitch.h"

#include "kit/bus/MessageExtension.h"
#include "kit/bus/ServiceMessages.h"

namespace Code::Zelmaron::ZelmaronCamera {

CameraMoverSwitch::CameraMoverSwitch(Engine::Transform& camera, CameraSwingTimes swingTimes)
    : _follow(camera, swingTimes) {
    // A win is filtered out, so the camera keeps following. Dispose clears the bag and with it
    // this subscription.
    _disposable.Add(::Zelmaron::MessageExtension::Receive<::Zelmaron::Service::Message::EndGameMessage>()
                        .Where([](const auto& m) { return !m.IsWin(); })
                        .Subscribe([this](const auto&) { _currentMover = &_still; }));
}

void CameraMoverSwitch::Move(const ICameraPoint& cameraPoint, const IMoveSettings& settings) {
    _currentMover->Move(cameraPoint, settings);
}

void CameraMoverSwitch::Rotate(const ICameraPoint& cameraPoint, const IMoveSettings& settings) {
    _currentMover->Rotate(cameraPoint, settings);
}

}  // namespace Code::Zelmaron::ZelmaronCamera
