#pragma once
#include <cstdint>

#include "engine/io/Enum.h"

namespace Code::Zelmaron::ZelmaronCamera {

// The names under which camera move settings are found.
enum class CameraMoveSettingsName : std::int32_t { Default = 0, OnRope = 1 };

SKEIN_ENUM_NAMES(CameraMoveSettingsName, {CameraMoveSettingsName::Default, "Default"},
                 {CameraMoveSettingsName::OnRope, "OnRope"})

}  // namespace Code::Zelmaron::ZelmaronCamera
