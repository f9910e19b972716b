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

// One type covers both outcomes, so a subscriber has to test the flag; receiving the message does
// not by itself mean that a rope was entered.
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

// A thread piece was laid over a gap (for the trace; nothing subscribes).
class ThreadPieceLaidMessage : public Zelmaron::IMessage {
public:
    static constexpr std::string_view TypeName = "ThreadPieceLaidMessage";
    // The position has only X and Z; a handler that needs a height must get it elsewhere.
    ThreadPieceLaidMessage(float x, float z, int threadsLeft) : x_(x), z_(z), threadsLeft_(threadsLeft) {}
    float X() const { return x_; }
    float Z() const { return z_; }
    int ThreadsLeft() const { return threadsLeft_; }
    template <class J>
    void Describe(J& j) const {
        j["X"] = x_;
        j["Z"] = z_;
        j["ThreadsLeft"] = threadsLeft_;
    }

private:
    float x_;
    float z_;
    int threadsLeft_;
};

// The hero stopped at the finish: it opened `GatesOpened` of the `OpenableGates` finish gates,
// which earned it the coin multiplier of the last one opened (1 when none) and the run's stars
// (1 to 3).
class FinishReachedMessage : public Zelmaron::IMessage {
public:
    static constexpr std::string_view TypeName = "FinishReachedMessage";
    FinishReachedMessage(int gatesOpened, int openableGates, int coinMultiplier, int stars)
        : gatesOpened_(gatesOpened), openableGates_(openableGates), coinMultiplier_(coinMultiplier), stars_(stars) {}
    int GatesOpened() const { return gatesOpened_; }
    int OpenableGates() const { return openableGates_; }
    int CoinMultiplier() const { return coinMultiplier_; }
    int Stars() const { return stars_; }
    template <class J>
    void Describe(J& j) const {
        j["GatesOpened"] = gatesOpened_;
        j["OpenableGates"] = openableGates_;
        j["CoinMultiplier"] = coinMultiplier_;
        j["Stars"] = stars_;
    }

private:
    int gatesOpened_;
    int openableGates_;
    int coinMultiplier_;
    int stars_;
};

}  // namespace Quib::Hero::Message
