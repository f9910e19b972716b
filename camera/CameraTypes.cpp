/*
 * Registers the camera components under one library name, each through its own static Register.
 */
#include "camera/CameraTypes.h"

#include "engine/core/TypeRegistry.h"

#include "camera/CameraMain.h"
#include "camera/CameraMoveSettingsComponent.h"
#include "camera/CameraPoint.h"
#include "camera/CameraPointsSwitch.h"
#include "camera/CameraTargetFollower.h"

namespace Code::Zelmaron::ZelmaronCamera {

void RegisterTypes(Engine::TypeRegistry& types) {
    // When AddLibrary returns false, none of the types below are registered by this call.
    if (!types.AddLibrary("camera")) return;
    CameraTargetFollower::Register(types);
    CameraPointsSwitch::Register(types);
    CameraMain::Register(types);
    CameraPoint::Register(types);
    CameraMoveSettingsComponent::Register(types);
}

}  // namespace Code::Zelmaron::ZelmaronCamera
