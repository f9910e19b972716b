/*
 * Defines the keys by which CameraPointsSwitch selects a pose, with the text it logs for each.
 */
#pragma once
#include <cstdint>

#include "engine/io/Enum.h"

namespace Code::Zelmaron::ZelmaronCamera {

// The names under which camera points are found.
enum class CameraPointName : std::int32_t {
    // Also what the switch reports while it has no live point; none of its own event handlers
    // selects it.
    Default = 0,
    Portrait = 1,
    OnRunFloating = 2,
    DirectBehind = 3,
    OnRope = 4,
    Finish = 5
};

SKEIN_ENUM_NAMES(CameraPointName, {CameraPointName::Default, "Default"}, {CameraPointName::Portrait, "Portrait"},
                 {CameraPointName::OnRunFloating, "OnRunFloating"}, {CameraPointName::DirectBehind, "DirectBehind"},
                 {CameraPointName::OnRope, "OnRope"}, {CameraPointName::Finish, "Finish"})

}  // namespace Code::Zelmaron::ZelmaronCamera
