#pragma once
#include <string_view>

#include "kit/bus/IMessage.h"

namespace Code::Quib::GameEvents::Messages {

// The first press of the primary pointer in the scene: the run starts.
struct TapToPlayEndedMessage : ::Zelmaron::IMessage {
    static constexpr std::string_view TypeName = "TapToPlayEndedMessage";
    template <class J>
    void Describe(J&) const {}
};

}  // namespace Code::Quib::GameEvents::Messages
