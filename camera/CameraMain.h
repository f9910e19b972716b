#pragma once
// Drives the rig's camera: every late frame its mover steps the camera towards the current camera
// point with the current move settings. The point is the points switch on its own object; the
// settings come from a switch over the built-in Default settings (its three fields) and the named
// settings that announce themselves. It steps in the late update, so it sees the final poses of
// the frame. A change of point is a swing about what the camera frames (CameraSwing).
#include <optional>

#include "camera/CameraMoveSettingsSwitch.h"
#include "camera/CameraSwing.h"
#include "camera/DefaultCameraSettings.h"
#include "camera/ICameraMover.h"
#include "camera/ICameraPoint.h"
#include "engine/core/Component.h"

namespace Engine {
class TypeRegistry;
}

namespace Code::Zelmaron::ZelmaronCamera {

class CameraMain final : public Engine::Component {
public:
    static void Register(Engine::TypeRegistry& types);

    // Every known move settings entry: the built-in Default first, then in order of announcement.
    const CameraMoveSettingsSwitch::SettingsList& Settings() const { return _settings; }
    // The settings in use; null until the first frame has bound the camera.
    const IMoveSettings* CurrentSettings() const { return settings_; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnLateUpdate() override;

private:
    void Bind(ICameraPoint& point, ICameraMover& mover, IMoveSettings& settings);
    void ResetCameraToCurrentPoint(const ICameraPoint& cameraPoint);
    // The Camera on this object, else the scene's main camera.
    Engine::Transform& FindCamera() const;

    float travelTime = 0.2f;
    float maxSpeed = 25.0f;
    float rotationLerp = 0.05f;
    // A change of point swings the camera there in this time for a half turn (less in proportion),
    // never quicker than `minSwingTime`.
    float swingTime = CameraSwingTimes{}.halfTurnTime;
    float minSwingTime = CameraSwingTimes{}.minTime;

    CameraMoveSettingsSwitch::SettingsList _settings;
    std::optional<DefaultCameraSettings> _defaultSettings;
    Engine::Ref<Engine::Transform> camera_;
    Engine::Ref<ICameraPoint> point_;
    ICameraMover* mover_ = nullptr;       // owned by the subscription bag
    IMoveSettings* settings_ = nullptr;  // owned by the subscription bag
};

}  // namespace Code::Zelmaron::ZelmaronCamera
