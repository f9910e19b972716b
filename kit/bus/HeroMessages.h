#pragma once
#include <string_view>

#include "kit/bus/IMessage.h"

namespace Quib::Hero::Message {

// The hero's thread count dropped to zero.
struct HeroStackIsEmptyMessage : Zelmaron::IMessage {
    static constexpr std::string_view TypeName = "HeroStackIsEmptyMessage";
    template <class J>
    void Describe(J&) const {}
};

class HeroOnRopeMessage : public Zelmaron::IMessage {
public:
    static constexpr std::string_view TypeName = "HeroOnRopeMessage";
    explicit HeroOnRopeMessage(bool hasEnteredRope) : hasEnteredRope_(hasEnteredRope) {}
    bool HasEnteredRope() const { return hasEnteredRope_; }
    template <class J>
    void Describe(J& j) const { j["HasEnteredRope"] = hasEnteredRope_; }

private:
    bool hasEnteredRope_;
};

struct TriggerForPerfectJumpMessage : Zelmaron::IMessage {
    static constexpr std::string_view TypeName = "TriggerForPerfectJumpMessage";
    template <class J>
    void Describe(J&) const {}
};

}  // namespace Quib::Hero::Message
