/*
 * Holds one set of camera move values as a component and hands them out through IMoveSettings,
 * reading the fields at each call.
 */
#pragma once
// Named move settings placed in the level; they announce themselves when they are created.
#include "camera/IMoveSettings.h"
#include "engine/core/Component.h"

namespace Engine {
class TypeRegistry;
}

namespace Code::Zelmaron::ZelmaronCamera {

class CameraMoveSettingsComponent final : public Engine::Component, public IMoveSettings {
public:
    static void Register(Engine::TypeRegistry& types);

    CameraMoveSettingsName Name() const override { return settingsName; }
    float TravelTime() const override { return travelTime; }
    float MaxSpeed() const override { return maxSpeed; }
    float RotationLerp() const override { return rotationLerp; }

protected:
    void OnCreate() override;

private:
    // Left at Default, the entry sits behind CameraMain's built-in one, and a lookup by name takes
    // the first match.
    CameraMoveSettingsName settingsName = CameraMoveSettingsName::Default;
    float travelTime = 0.2f;
    float maxSpeed = 25.0f;
    float rotationLerp = 0.05f;
};

}  // namespace Code::Zelmaron::ZelmaronCamera
