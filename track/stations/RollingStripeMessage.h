#pragma once
// A rolling stripe started rolling over the hole it sits in.
#include <string_view>

#include "kit/bus/Describe.h"
#include "kit/bus/IMessage.h"

namespace Quib::Interactive {
class HoleInStripe;
}

namespace Quib::Interactive::Message {

struct RollingStripeMessage : Zelmaron::IMessage {
    static constexpr std::string_view TypeName = "RollingStripeMessage";
    explicit RollingStripeMessage(Quib::Interactive::HoleInStripe* holeInStripe) : HoleInStripe(holeInStripe) {}
    Quib::Interactive::HoleInStripe* HoleInStripe;
    template <class J>
    void Describe(J& j) const { j["HoleInStripe"] = Zelmaron::Bus::DescribeRef(HoleInStripe); }
};

}  // namespace Quib::Interactive::Message
