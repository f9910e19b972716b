/*
 * Offers a set of move settings, filled from registered fields, to the camera. On creation it
 * publishes itself, and CameraMain appends it to the list that its settings switch searches by
 * name; of two entries with one name, the earlier is found.
 */
#include "camera/CameraMoveSettingsComponent.h"

#include "engine/core/TypeRegistry.h"
#include "camera/CameraMessages.h"
#include "kit/bus/MessageExtension.h"

namespace Code::Zelmaron::ZelmaronCamera {

void CameraMoveSettingsComponent::Register(Engine::TypeRegistry& types) {
    types.Component<CameraMoveSettingsComponent>("CameraMoveSettingsComponent")
        .Field("settingsName", &CameraMoveSettingsComponent::settingsName)
        .Field("travelTime", &CameraMoveSettingsComponent::travelTime)
        .Field("maxSpeed", &CameraMoveSettingsComponent::maxSpeed)
        .Field("rotationLerp", &CameraMoveSettingsComponent::rotationLerp);
}

void CameraMoveSettingsComponent::OnCreate() {
    ::Zelmaron::MessageExtension::Publish(Messages::CameraMoveSettingsMessage(this));
}

}  // namespace Code::Zelmaron::ZelmaronCamera
