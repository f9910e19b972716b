#pragma once
// The hero's stack announces itself on its first frame; gates, stations and collectibles keep it.
#include <string_view>

#include "kit/bus/Describe.h"
#include "kit/bus/IMessage.h"

namespace Quib::Hero {
class HeroStack;
}

namespace Quib::Collectibles::Message {

class HeroStackLinkMessage : public Zelmaron::IMessage {
public:
    static constexpr std::string_view TypeName = "HeroStackLinkMessage";
    explicit HeroStackLinkMessage(Quib::Hero::HeroStack* stack) : stack_(stack) {}
    Quib::Hero::HeroStack* Stack() const { return stack_; }
    template <class J>
    void Describe(J& j) const { j["Stack"] = Zelmaron::Bus::DescribeRef(stack_); }

private:
    Quib::Hero::HeroStack* stack_;
};

}  // namespace Quib::Collectibles::Message
