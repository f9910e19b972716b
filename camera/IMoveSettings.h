#pragma once
#include "camera/CameraMoveSettingsName.h"

namespace Code::Zelmaron::ZelmaronCamera {

// How the camera follows its point: smoothing time and speed limit of the position, blend factor
// of the rotation (per frame at 60 frames a second).
class IMoveSettings {
public:
    virtual ~IMoveSettings() = default;
    virtual CameraMoveSettingsName Name() const = 0;
    virtual float TravelTime() const = 0;
    virtual float MaxSpeed() const = 0;
    virtual float RotationLerp() const = 0;
};

}  // namespace Code::Zelmaron::ZelmaronCamera
