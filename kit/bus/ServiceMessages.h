#pragma once
// Messages of the level flow: the end of a run, the screens asking for the level service, a load.
#include <string_view>

#include "kit/bus/Describe.h"
#include "kit/bus/IMessage.h"

namespace Zelmaron::Service::Message {

class EndGameMessage : public IMessage {
public:
    static constexpr std::string_view TypeName = "EndGameMessage";
    explicit EndGameMessage(bool isWin) : isWin_(isWin) {}
    bool IsWin() const { return isWin_; }
    template <class J>
    void Describe(J& j) const { j["IsWin"] = isWin_; }

private:
    bool isWin_;
};

// Has no field for an answer, and MessageExtension::Publish returns nothing; the service pointer
// travels in LevelServiceMessage instead.
struct GetLevelServiceMessage : IMessage {
    static constexpr std::string_view TypeName = "GetLevelServiceMessage";
    template <class J>
    void Describe(J&) const {}
};

struct LoadLevelMessage : IMessage {
    static constexpr std::string_view TypeName = "LoadLevelMessage";
    template <class J>
    void Describe(J&) const {}
};

}  // namespace Zelmaron::Service::Message
