/*
 * Defines a request to change the state of one particle effect, and the two enums it is made of. A
 * publisher picks the effect and the state, and Describe writes both through Bus::DescribeEnum.
 * The message lacks the IMessage base, so MessageExtension::Publish rejects it at compile time.
 */
#pragma once
// Global particle effects addressed by name over the bus.
#include <string_view>

#include "engine/io/Enum.h"
#include "kit/bus/Describe.h"

namespace Zelmaron::Effects {

// Numbers are explicit, so inserting an enumerator leaves the others unchanged. The name table
// below is a separate list: a new effect has to be added to both.
enum class GlobalEffect : int {
    NotReceivingEffectMessages = 0,
    SpeedLanes = 1,
    Confetti = 2,
    PerfectEffect = 3,
    StackCollected = 4,
    Test = 1000,
};
SKEIN_ENUM_NAMES(GlobalEffect, {GlobalEffect::NotReceivingEffectMessages, "NotReceivingEffectMessages"},
                 {GlobalEffect::SpeedLanes, "SpeedLanes"}, {GlobalEffect::Confetti, "Confetti"},
                 {GlobalEffect::PerfectEffect, "PerfectEffect"}, {GlobalEffect::StackCollected, "StackCollected"},
                 {GlobalEffect::Test, "Test"})

enum class EffectState : int { Play = 0, Pause = 1, Stop = 2 };
SKEIN_ENUM_NAMES(EffectState, {EffectState::Play, "Play"}, {EffectState::Pause, "Pause"}, {EffectState::Stop, "Stop"})

// Published without the IMessage mark, through EffectExtension.
class EffectNewStateMessage {
public:
    static constexpr std::string_view TypeName = "EffectNewStateMessage";
    EffectNewStateMessage(Effects::GlobalEffect globalEffect, Effects::EffectState effectState)
        : globalEffect_(globalEffect), effectState_(effectState) {}
    // Inside the class this getter hides the enum of the same name, which is why the types here
    // are written with Effects:: in front.
    Effects::GlobalEffect GlobalEffect() const { return globalEffect_; }
    Effects::EffectState EffectState() const { return effectState_; }
    template <class J>
    void Describe(J& j) const {
        j["GlobalEffect"] = Bus::DescribeEnum(globalEffect_);
        j["EffectState"] = Bus::DescribeEnum(effectState_);
    }

private:
    Effects::GlobalEffect globalEffect_;
    Effects::EffectState effectState_;
};

}  // namespace Zelmaron::Effects
