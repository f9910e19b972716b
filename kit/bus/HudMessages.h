/*
 * Defines two interface messages: a cue without data to display a text, and a switch for one
 * screen. They live in different namespaces, Quib and Zelmaron, so users must qualify each
 * accordingly.
 */
#pragma once
#include <string_view>

#include "kit/bus/IMessage.h"

namespace Quib::HUD::Message {

struct PerfectTextDisplayMessage : Zelmaron::IMessage {
    static constexpr std::string_view TypeName = "PerfectTextDisplayMessage";
    template <class J>
    void Describe(J&) const {}
};

}  // namespace Quib::HUD::Message

namespace Zelmaron::HUD::Messages {

class ScreenStateChangeMessage : public IMessage {
public:
    static constexpr std::string_view TypeName = "ScreenStateChangeMessage";
    // The id is a plain int stored without a range check, so a handler must cope with an id it
    // does not know.
    ScreenStateChangeMessage(int screenId, bool activation) : screenId_(screenId), activation_(activation) {}
    int ScreenID() const { return screenId_; }
    bool Activation() const { return activation_; }
    template <class J>
    void Describe(J& j) const {
        j["ScreenID"] = screenId_;
        j["Activation"] = activation_;
    }

private:
    int screenId_;
    bool activation_;
};

}  // namespace Zelmaron::HUD::Messages
