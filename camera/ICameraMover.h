#pragma once
#include "camera/ICameraPoint.h"
#include "camera/IMoveSettings.h"

namespace Code::Zelmaron::ZelmaronCamera {

// One frame's step of the camera towards a point: Move for the position, Rotate for the rotation.
class ICameraMover {
public:
    virtual ~ICameraMover() = default;
    virtual void Move(const ICameraPoint& cameraPoint, const IMoveSettings& settings) = 0;
    virtual void Rotate(const ICameraPoint& cameraPoint, const IMoveSettings& settings) = 0;
};

}  // namespace Code::Zelmaron::ZelmaronCamera
