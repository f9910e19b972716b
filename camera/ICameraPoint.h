#pragma once
#include "camera/CameraPointName.h"

namespace Engine {
class Transform;
}

namespace Code::Zelmaron::ZelmaronCamera {

// A named pose the camera moves to: the point's world position and rotation.
class ICameraPoint {
public:
    virtual ~ICameraPoint() = default;
    virtual CameraPointName PointName() const = 0;
    // Null when there is no pose to go to (a switch without a current point, a destroyed point).
    virtual Engine::Transform* Transform() const = 0;
};

}  // namespace Code::Zelmaron::ZelmaronCamera
