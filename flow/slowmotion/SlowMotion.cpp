#include "flow/slowmotion/SlowMotion.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "kit/bus/MessageExtension.h"
#include "kit/bus/SlowMotionMessages.h"

namespace Zelmaron::SlowMotion {

using Message::SlowMotionBoolMessage;
using Message::SlowMotionMessage;

void SlowMotion::Register(Engine::TypeRegistry& types) {
    types.Component<SlowMotion>("SlowMotion")
        .Field("defaultTargetTimeScale", &SlowMotion::defaultTargetTimeScale, Engine::Range{0, 1})
        .Field("defaultTransitionTime", &SlowMotion::defaultTransitionTime, Engine::AtLeast{0});
}

void SlowMotion::OnCreate() {
    Disposables().Add(MessageExtension::Receive<SlowMotionBoolMessage>().Subscribe([this](const SlowMotionBoolMessage& m) {
        ChangeTimeScale(m.NewState() ? defaultTargetTimeScale : DefaultTimeScale, defaultTransitionTime);
    }));
    Disposables().Add(MessageExtension::Receive<::SlowMotionFloatMessage>().Subscribe(
        [this](const ::SlowMotionFloatMessage& m) { ChangeTimeScale(m.TargetTimeScale(), defaultTransitionTime); }));
    Disposables().Add(MessageExtension::Receive<SlowMotionMessage>().Subscribe(
        [this](const SlowMotionMessage& m) { ChangeTimeScale(m.TargetTimeScale(), m.TransitionTime()); }));
}

// The scale survives a scene load, so without this a level could begin in the slow motion of the
// last one.
void SlowMotion::OnStart() { SetTimeScale(DefaultTimeScale); }

void SlowMotion::SetTimeScale(float scale) {
    // A NaN target is no time scale: it reads as normal speed.
    const float clamped = std::isnan(scale) ? DefaultTimeScale : std::clamp(scale, 0.0f, 1.0f);
    Engine::Time& time = GetRuntime().GetTime();
    time.SetTimeScale(clamped);
    // Derived from the scale just stored: at 0.5 the step is 0.5 * 0.02 = 0.01 seconds, so physics
    // keeps its number of steps per real second.
    time.SetFixedDeltaTime(time.TimeScale() * DefaultFixedDeltaTime);
}

void SlowMotion::ChangeTimeScale(float target, float transitionTime) {
    _remaining = 0;
    const Engine::Time& time = GetRuntime().GetTime();
    // Truncated toward zero in single precision; a frame of no length or a time that is not a
    // positive number makes no steps (and no division by zero).
    const float frames = time.UnscaledDeltaTime() > 0.0f ? transitionTime / time.UnscaledDeltaTime() : 0.0f;
    const int steps = frames >= 1.0f ? static_cast<int>(std::min(frames, static_cast<float>(std::numeric_limits<int>::max() / 2))) : 0;
    if (steps == 0) {
        TickOff(Engine::Tick::Update);
        SetTimeScale(target);
        return;
    }
    const float current = time.TimeScale();
    const float magnitude = std::abs(current - target) / static_cast<float>(steps);
    _change = target > current ? magnitude : -magnitude;
    _target = target;
    _remaining = steps;
    TickOn(Engine::Tick::Update);
}

// One step of the transition in progress (the component ticks only while there is one).
void SlowMotion::OnUpdate() {
    if (_remaining <= 0 || GetRuntime().GetTime().Paused()) return;
    SetTimeScale(GetRuntime().GetTime().TimeScale() + _change);
    if (--_remaining > 0) return;
    SetTimeScale(_target);
    TickOff(Engine::Tick::Update);
}

}  // namespace Zelmaron::SlowMotion
