/*
 * Wires a camera to a point, a mover and move settings, then steps it each late update. OnCreate
 * fills the settings list and listens for further entries; OnStart finds the camera, builds the
 * two switches and places the camera; Bind turns ticking on last. The settings switch reads the
 * same list that the subscription appends to, so entries announced later can still be selected.
 */
#include "camera/CameraMain.h"

#include <memory>
#include <stdexcept>

#include "camera/CameraMoverSwitch.h"
#include "camera/CameraPointNotFoundException.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/components/Camera.h"
#include "camera/CameraMessages.h"
#include "kit/bus/MessageExtension.h"

namespace Code::Zelmaron::ZelmaronCamera {

void CameraMain::Register(Engine::TypeRegistry& types) {
    types.Component<CameraMain>("CameraMain")
        .Field("travelTime", &CameraMain::travelTime)
        .Field("maxSpeed", &CameraMain::maxSpeed)
        .Field("rotationLerp", &CameraMain::rotationLerp)
        .Field("swingTime", &CameraMain::swingTime, Engine::AtLeast{0})
        .Field("minSwingTime", &CameraMain::minSwingTime, Engine::AtLeast{0});
}

void CameraMain::OnCreate() {
    _defaultSettings.emplace(travelTime, maxSpeed, rotationLerp);
    // The entry points into the optional, so emplacing _defaultSettings again would pull the
    // object out from under it.
    _settings.emplace_back(&*_defaultSettings, this);
    Disposables().Add(::Zelmaron::MessageExtension::Receive<Messages::CameraMoveSettingsMessage>().Subscribe(
        [this](const Messages::CameraMoveSettingsMessage& m) {
            // Entries that are not components cannot be watched for destruction: they would dangle.
            IMoveSettings* settings = m.MoveSettings();
            // A null pointer fails the cast as well and is dropped.
            if (auto* owner = dynamic_cast<const Engine::Object*>(settings)) _settings.emplace_back(settings, owner);
        }));
}

// Both point checks come before anything is created, so a badly set up object throws without
// leaving switches behind.
void CameraMain::OnStart() {
    ICameraPoint* point = Get<ICameraPoint>();
    if (!point) throw std::runtime_error("CameraMain needs a camera point switch (CameraPointsSwitch) on its object");
    if (!point->Transform()) throw CameraPointNotFoundException("no current camera point to start from");
    camera_ = Engine::Ref<Engine::Transform>(&FindCamera());
    auto& mover = Disposables().Add(std::make_unique<CameraMoverSwitch>(*camera_, CameraSwingTimes{swingTime, minSwingTime}));
    auto& settings =
        Disposables().Add(std::make_unique<CameraMoveSettingsSwitch>(_settings, CameraMoveSettingsName::Default));
    // Puts the camera on the point before the first tick, so the level does not open with a glide
    // from wherever the camera stood.
    ResetCameraToCurrentPoint(*point);
    Bind(*point, mover, settings);
}

Engine::Transform& CameraMain::FindCamera() const {
    Engine::Graphics::Camera* camera = Get<Engine::Graphics::Camera>();
    if (!camera) camera = Engine::Graphics::Camera::Main(GetRuntime());
    if (!camera) throw std::runtime_error("CameraMain finds no camera to drive (none on its object, no main camera)");
    return camera->GetTransform();
}

// Needs a point with a transform, which OnStart has checked.
void CameraMain::ResetCameraToCurrentPoint(const ICameraPoint& cameraPoint) {
    const Engine::Transform& target = *cameraPoint.Transform();
    camera_->SetPosition(target.Position());
    camera_->SetRotation(target.Rotation());
}

void CameraMain::Bind(ICameraPoint& point, ICameraMover& mover, IMoveSettings& settings) {
    // The cast gives the Ref the engine object whose destruction it watches.
    point_ = Engine::Ref<ICameraPoint>(&point, dynamic_cast<const Engine::Object*>(&point));
    mover_ = &mover;
    settings_ = &settings;
    // Comes after the pointers are set, because OnLateUpdate uses mover_ and settings_ unchecked.
    TickOn(Engine::Tick::LateUpdate);
}

void CameraMain::OnLateUpdate() {
    const ICameraPoint* point = point_.Get();
    if (!point) return;
    // Move goes first: Rotate aims with the target and swing that Move has just advanced.
    mover_->Move(*point, *settings_);
    mover_->Rotate(*point, *settings_);
}

}  // namespace Code::Zelmaron::ZelmaronCamera
