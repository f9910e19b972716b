#pragma once
#include <cstdint>

#include "engine/io/Enum.h"

namespace Quib::Interactive {

// What a stack-changing gate does to the hero's thread count; Default is no operation.
enum class GatesOperation : std::int32_t { Default = 0, Addition = 1, Subtraction = 2, Multiplication = 3, Division = 4 };

SKEIN_ENUM_NAMES(GatesOperation, {GatesOperation::Default, "Default"}, {GatesOperation::Addition, "Addition"},
                 {GatesOperation::Subtraction, "Subtraction"}, {GatesOperation::Multiplication, "Multiplication"},
                 {GatesOperation::Division, "Division"})

}  // namespace Quib::Interactive
