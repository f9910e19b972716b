/*
 * Three requests share one pattern: a static Publish takes plain values, builds the message and
 * puts it on the current runtime's bus. The private constructors make that the way for outside
 * code to create one from values. The numbers pass through unchecked, so receivers must cope with
 * any time scale or transition time.
 */
#pragma once
// Slow-motion requests: value records without the IMessage mark, built and published by their
// own static Publish operations.
#include <string_view>

#include "kit/bus/MessageExtension.h"

namespace Zelmaron::SlowMotion::Message {

class SlowMotionBoolMessage {
public:
    static constexpr std::string_view TypeName = "SlowMotionBoolMessage";
    // Goes to the bus directly because MessageExtension::Publish accepts only types derived from
    // IMessage, which this one is not. Bus() throws when no runtime is active on the calling
    // thread.
    static void Publish(bool newState) { Zelmaron::MessageExtension::Bus().Publish(SlowMotionBoolMessage(newState)); }
    bool NewState() const { return newState_; }
    template <class J>
    void Describe(J& j) const { j["NewState"] = newState_; }

private:
    explicit SlowMotionBoolMessage(bool newState) : newState_(newState) {}
    bool newState_;
};

class SlowMotionMessage {
public:
    static constexpr std::string_view TypeName = "SlowMotionMessage";
    // The order of the two floats matters, as the compiler cannot catch a swap: Publish(0.5f,
    // 0.2f) asks for scale 0.5 with transition time 0.2.
    static void Publish(float targetTimeScale, float transitionTime) {
        Zelmaron::MessageExtension::Bus().Publish(SlowMotionMessage(targetTimeScale, transitionTime));
    }
    float TargetTimeScale() const { return targetTimeScale_; }
    float TransitionTime() const { return transitionTime_; }
    template <class J>
    void Describe(J& j) const {
        j["TargetTimeScale"] = targetTimeScale_;
        j["TransitionTime"] = transitionTime_;
    }

private:
    SlowMotionMessage(float targetTimeScale, float transitionTime)
        : targetTimeScale_(targetTimeScale), transitionTime_(transitionTime) {}
    float targetTimeScale_;
    float transitionTime_;
};

}  // namespace Zelmaron::SlowMotion::Message

// Declared outside any namespace.
class SlowMotionFloatMessage {
public:
    static constexpr std::string_view TypeName = "SlowMotionFloatMessage";
    // Carries a target scale without a transition time; code that subscribes to SlowMotionMessage
    // does not receive it, as the types differ.
    static void Publish(float targetTimeScale) {
        Zelmaron::MessageExtension::Bus().Publish(SlowMotionFloatMessage(targetTimeScale));
    }
    float TargetTimeScale() const { return targetTimeScale_; }
    template <class J>
    void Describe(J& j) const { j["TargetTimeScale"] = targetTimeScale_; }

private:
    explicit SlowMotionFloatMessage(float targetTimeScale) : targetTimeScale_(targetTimeScale) {}
    float targetTimeScale_;
};
