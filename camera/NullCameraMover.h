#pragma once
#include "camera/ICameraMover.h"

namespace Code::Zelmaron::ZelmaronCamera {

// Leaves the camera where it is.
class NullCameraMover final : public ICameraMover {
public:
    void Move(const ICameraPoint&, const IMoveSettings&) override {}
    void Rotate(const ICameraPoint&, const IMoveSettings&) override {}
};

}  // namespace Code::Zelmaron::ZelmaronCamera
