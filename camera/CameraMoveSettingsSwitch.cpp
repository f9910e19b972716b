#include "camera/CameraMoveSettingsSwitch.h"

#include <string>

#include "camera/CameraPointNotFoundException.h"
#include "engine/log/Log.h"
#include "kit/bus/HeroMessages.h"
#include "kit/bus/MessageExtension.h"

namespace Code::Zelmaron::ZelmaronCamera {

CameraMoveSettingsSwitch::CameraMoveSettingsSwitch(const SettingsList& settings, CameraMoveSettingsName startName)
    : _settings(settings) {
    SetMoveSettings(startName);
    const IMoveSettings& start = Current();
    _startValues = DefaultCameraSettings(start.TravelTime(), start.MaxSpeed(), start.RotationLerp());
    _disposable.Add(::Zelmaron::MessageExtension::Receive<::Quib::Hero::Message::HeroOnRopeMessage>().Subscribe(
        [this](const ::Quib::Hero::Message::HeroOnRopeMessage& m) {
            try {
                SetMoveSettings(m.HasEnteredRope() ? CameraMoveSettingsName::OnRope : CameraMoveSettingsName::Default);
            } catch (const CameraPointNotFoundException& e) {
                // The message's other receivers still get it.
                Engine::Log::Errorf("CameraMoveSettingsSwitch: {}", e.what());
            }
        }));
}

void CameraMoveSettingsSwitch::SetMoveSettings(CameraMoveSettingsName name) {
    for (const auto& entry : _settings) {
        if (entry && entry->Name() == name) {
            _currentMoveSettings = entry;
            return;
        }
    }
    throw CameraPointNotFoundException("no camera move settings named '" + std::string(Engine::EnumToString(name)) + "'");
}

}  // namespace Code::Zelmaron::ZelmaronCamera
