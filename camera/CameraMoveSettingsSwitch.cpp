/*
 * Forwards move settings from whichever entry of the shared list is selected, changing the
 * selection when the hero enters or leaves a rope. The constructor selects the start entry, copies
 * its values as a fallback, and only then subscribes.
 */
#include "camera/CameraMoveSettingsSwitch.h"

#include "camera/CameraPointNotFoundException.h"
#include "camera/FindByName.h"
#include "engine/log/Log.h"
#include "kit/bus/HeroMessages.h"
#include "kit/bus/MessageExtension.h"

namespace Code::Zelmaron::ZelmaronCamera {

CameraMoveSettingsSwitch::CameraMoveSettingsSwitch(const SettingsList& settings, CameraMoveSettingsName startName)
    : _settings(settings) {
    SetMoveSettings(startName);
    const IMoveSettings& start = Current();
    // Copied by value so that Current() still has numbers to return after the selected entry's
    // owner is destroyed.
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
    // FindByName throws before the assignment takes place, which is what keeps the previous entry
    // current.
    _currentMoveSettings =
        FindByName(_settings, name, [](const IMoveSettings& s) { return s.Name(); }, "camera move settings");
}

}  // namespace Code::Zelmaron::ZelmaronCamera
