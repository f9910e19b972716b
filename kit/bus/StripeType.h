#pragma once
#include "engine/io/Enum.h"

namespace Quib::Collectibles::Message {

// The kind of work station that reports a contact.
enum class StripeType : int { ForCutting = 0, ForStitching = 1, ForSewing = 2 };

SKEIN_ENUM_NAMES(StripeType, {StripeType::ForCutting, "ForCutting"}, {StripeType::ForStitching, "ForStitching"},
                 {StripeType::ForSewing, "ForSewing"})

}  // namespace Quib::Collectibles::Message
