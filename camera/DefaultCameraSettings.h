/*
 * Holds three follow parameters fixed at construction and serves them through the IMoveSettings
 * interface. The values are stored as given; SmoothDamp and BlendRotation put their own bounds on
 * what they receive.
 */
#pragma once
#include "camera/IMoveSettings.h"

namespace Code::Zelmaron::ZelmaronCamera {

// The built-in move settings, always named Default.
class DefaultCameraSettings final : public IMoveSettings {
public:
    DefaultCameraSettings(float travelTime, float maxSpeed, float rotationLerp)
        : travelTime_(travelTime), maxSpeed_(maxSpeed), rotationLerp_(rotationLerp) {}

    CameraMoveSettingsName Name() const override { return CameraMoveSettingsName::Default; }
    float TravelTime() const override { return travelTime_; }
    float MaxSpeed() const override { return maxSpeed_; }
    float RotationLerp() const override { return rotationLerp_; }

private:
    float travelTime_;
    float maxSpeed_;
    float rotationLerp_;
};

}  // namespace Code::Zelmaron::ZelmaronCamera
