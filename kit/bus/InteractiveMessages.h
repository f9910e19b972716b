#pragma once
#include <string_view>

#include "kit/bus/Describe.h"
#include "kit/bus/IMessage.h"

namespace Quib::Interactive::Message {

// The zipper's boost: base speed plus Acceleration for Duration seconds.
class AccelerationMessage : public Zelmaron::IMessage {
public:
    static constexpr std::string_view TypeName = "AccelerationMessage";
    AccelerationMessage(float acceleration, double duration) : acceleration_(acceleration), duration_(duration) {}
    float Acceleration() const { return acceleration_; }
    double Duration() const { return duration_; }
    template <class J>
    void Describe(J& j) const {
        j["Acceleration"] = acceleration_;
        j["Duration"] = duration_;
    }

private:
    float acceleration_;
    double duration_;
};

// The hero entered a stack-changing gate; Gain for an addition or a multiplication.
class GateEnteredMessage : public Zelmaron::IMessage {
public:
    static constexpr std::string_view TypeName = "GateEnteredMessage";
    // Only the direction is carried, not the amount: a gate that adds 5 and one that doubles both
    // send true.
    explicit GateEnteredMessage(bool gain) : gain_(gain) {}
    bool Gain() const { return gain_; }
    template <class J>
    void Describe(J& j) const { j["Gain"] = gain_; }

private:
    bool gain_;
};

// The hero touched an obstacle that costs it Value threads.
class ObstacleHitMessage : public Zelmaron::IMessage {
public:
    static constexpr std::string_view TypeName = "ObstacleHitMessage";
    // The cost is stored as given, and a positive number means a loss: 3 stands for three threads
    // fewer, not a change of +3.
    explicit ObstacleHitMessage(int value) : value_(value) {}
    int Value() const { return value_; }
    template <class J>
    void Describe(J& j) const { j["Value"] = value_; }

private:
    int value_;
};

}  // namespace Quib::Interactive::Message
