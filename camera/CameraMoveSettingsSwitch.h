#pragma once
// Stands, to the mover, for the move settings that game events selected from CameraMain's list:
// the start settings, OnRope on a rope, Default when the hero leaves it.
#include <vector>

#include "camera/DefaultCameraSettings.h"
#include "camera/IMoveSettings.h"
#include "engine/core/Object.h"
#include "engine/rx/SubscriptionBag.h"

namespace Code::Zelmaron::ZelmaronCamera {

class CameraMoveSettingsSwitch final : public IMoveSettings, public Engine::Rx::IDisposable {
public:
    using SettingsList = std::vector<Engine::Ref<IMoveSettings>>;

    // `settings` is shared, not copied: entries added later can be selected. Throws
    // CameraPointNotFoundException when no entry carries `startName`.
    CameraMoveSettingsSwitch(const SettingsList& settings, CameraMoveSettingsName startName);

    CameraMoveSettingsName Name() const override { return Current().Name(); }
    float TravelTime() const override { return Current().TravelTime(); }
    float MaxSpeed() const override { return Current().MaxSpeed(); }
    float RotationLerp() const override { return Current().RotationLerp(); }
    void Dispose() override { _disposable.Clear(); }

    // Makes the first entry of that name current; throws CameraPointNotFoundException (the current
    // entry stays) when there is none.
    void SetMoveSettings(CameraMoveSettingsName name);

private:
    // The selected entry, or the start values once it is destroyed.
    const IMoveSettings& Current() const {
        const IMoveSettings* current = _currentMoveSettings.Get();
        return current ? *current : _startValues;
    }

    Engine::Rx::SubscriptionBag _disposable;
    const SettingsList& _settings;
    Engine::Ref<IMoveSettings> _currentMoveSettings;
    DefaultCameraSettings _startValues{0.0f, 0.0f, 0.0f};
};

}  // namespace Code::Zelmaron::ZelmaronCamera
