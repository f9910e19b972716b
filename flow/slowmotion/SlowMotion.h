#pragma once
// Owns the game's time scale: moves it smoothly to the target of each slow-motion message over
// its transition time, linearly per frame, and keeps the physics step in proportion to it. The
// time scale it sets stays between 0 and 1, and outlives the component and the scene; its first
// frame resets it to 1. A new request replaces the transition in progress from where that one
// stands. Frames while the game is paused do not count.
#include "engine/core/Component.h"

namespace Engine {
class TypeRegistry;
}

namespace Zelmaron::SlowMotion {

class SlowMotion final : public Engine::Component {
public:
    static constexpr float DefaultFixedDeltaTime = 0.02f;
    static constexpr float DefaultTimeScale = 1.0f;

    static void Register(Engine::TypeRegistry& types);

    // Starts a transition to `target` lasting `transitionTime` seconds of real time, counted in
    // frames of the current frame's length; shorter than one frame (or not a positive time), it
    // sets the target at once.
    void ChangeTimeScale(float target, float transitionTime);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    // Time scale clamped to [0, 1]; the physics step follows it.
    void SetTimeScale(float scale);

    int _remaining = 0;  // steps of the transition in progress
    float _change = 0.0f;
    float _target = DefaultTimeScale;
    float defaultTargetTimeScale = 0.1f;
    float defaultTransitionTime = 1.0f;
};

}  // namespace Zelmaron::SlowMotion
