/*
 * Turns bus messages into a choice among the announced camera points and forwards the ICameraPoint
 * calls to the chosen one. OnCreate makes the subscriptions: one fills the list, the others go
 * through Select, while OnStart calls SetCameraPoint directly. The list is searched only at the
 * moment of a selection, so a point has to announce itself before the event that names it.
 */
#include "camera/CameraPointsSwitch.h"

#include "camera/CameraPointNotFoundException.h"
#include "camera/FindByName.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Log.h"
#include "camera/CameraMessages.h"
#include "kit/bus/GameEventsMessages.h"
#include "kit/bus/HeroMessages.h"
#include "kit/bus/InteractiveMessages.h"
#include "kit/bus/MessageExtension.h"
#include "kit/bus/ServiceMessages.h"
#include "kit/time/Timer.h"

namespace Code::Zelmaron::ZelmaronCamera {

using ::Zelmaron::MessageExtension;

void CameraPointsSwitch::Register(Engine::TypeRegistry& types) {
    types.Component<CameraPointsSwitch>("CameraPointsSwitch");
}

CameraPointName CameraPointsSwitch::PointName() const {
    const ICameraPoint* current = _currentCameraPoint.Get();
    return current ? current->PointName() : CameraPointName::Default;
}

// Also null once the current point has been destroyed, so callers have to test the result on every
// use.
Engine::Transform* CameraPointsSwitch::Transform() const {
    const ICameraPoint* current = _currentCameraPoint.Get();
    return current ? current->Transform() : nullptr;
}

// FindByName throws before the assignment takes place, which is what keeps the old point on
// failure.
void CameraPointsSwitch::SetCameraPoint(CameraPointName pointName) {
    _currentCameraPoint =
        FindByName(_cameraPoints, pointName, [](const ICameraPoint& p) { return p.PointName(); }, "camera point");
    Engine::Log::Infof("camera point: {}", Engine::EnumToString(pointName));
}

void CameraPointsSwitch::Select(CameraPointName pointName) {
    try {
        SetCameraPoint(pointName);
    } catch (const CameraPointNotFoundException& e) {
        Engine::Log::Errorf("CameraPointsSwitch on '{}': {}", GetGameObject().Name(), e.what());
    }
}

void CameraPointsSwitch::OnCreate() {
    Disposables().Add(MessageExtension::Receive<Messages::CameraPointMessage>().Subscribe([this](const auto& m) {
        // A point that is not a component cannot be watched for destruction: it would dangle.
        ICameraPoint* point = m.CameraPoint();
        // The cast supplies the object whose lifetime the Ref watches; a null point fails it too
        // and is skipped.
        if (auto* owner = dynamic_cast<const Engine::Object*>(point)) _cameraPoints.emplace_back(point, owner);
    }));
    Disposables().Add(MessageExtension::Receive<::Code::Quib::GameEvents::Messages::TapToPlayEndedMessage>().Subscribe(
        [this](const auto&) { Select(CameraPointName::OnRunFloating); }));
    Disposables().Add(MessageExtension::Receive<::Quib::Interactive::Message::AccelerationMessage>().Subscribe(
        [this](const ::Quib::Interactive::Message::AccelerationMessage& m) {
            Select(CameraPointName::DirectBehind);
            // Each acceleration has its own wait; when it ends it selects OnRunFloating whatever is
            // current then.
            ::Zelmaron::Misc::Runtime::Timer::RunAfter(m.Duration(), [self = Engine::Ref<CameraPointsSwitch>(this)] {
                // The wait can outlast this component, so the callback holds a Ref and does
                // nothing once the switch is gone.
                if (CameraPointsSwitch* s = self.Get()) s->Select(CameraPointName::OnRunFloating);
            });
        }));
    Disposables().Add(MessageExtension::Receive<::Quib::Hero::Message::HeroOnRopeMessage>().Subscribe(
        [this](const ::Quib::Hero::Message::HeroOnRopeMessage& m) {
            // The point used before the rope is not remembered: leaving selects OnRunFloating even
            // if DirectBehind was current on entry.
            Select(m.HasEnteredRope() ? CameraPointName::OnRope : CameraPointName::OnRunFloating);
        }));
    // A lost game is filtered out and leaves the current point as it is.
    Disposables().Add(MessageExtension::Receive<::Zelmaron::Service::Message::EndGameMessage>()
                          .Where([](const auto& m) { return m.IsWin(); })
                          .Subscribe([this](const auto&) { Select(CameraPointName::Finish); }));
}

// Unlike Select this lets the exception out when no Portrait point has announced itself yet.
void CameraPointsSwitch::OnStart() { SetCameraPoint(CameraPointName::Portrait); }

}  // namespace Code::Zelmaron::ZelmaronCamera
