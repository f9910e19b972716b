#pragma once
// The playable state of one TweenConfig: what the scene's tween component holds. The component
// gives it a setter for its target and the target's current value; this handles rewinding,
// restarting and playing. Neither copyable nor movable: the running tween calls back into it.
// Destroying it kills its tween, so the TweenSystem must outlive it.

#include <glm/vec3.hpp>

#include "engine/memory/Function.h"
#include "engine/tween/TweenConfig.h"
#include "engine/tween/TweenSystem.h"

namespace Engine::Tweens {

class ConfiguredTween {
public:
    using Apply = Memory::Function<void(const glm::vec3&)>;

    ConfiguredTween(TweenSystem& system, TweenConfig config);
    ~ConfiguredTween();
    ConfiguredTween(const ConfiguredTween&) = delete;
    ConfiguredTween& operator=(const ConfiguredTween&) = delete;

    // `apply` receives the tweened value (for "value" in x; rotation as euler degrees); a tween
    // started before it was set keeps the one it started with.
    void SetTarget(Apply apply) { apply_ = std::move(apply); }
    void SetOnComplete(Memory::Function<void()> onComplete) { onComplete_ = std::move(onComplete); }

    // Fixes the start and end values against the target's current value (relative tweens and
    // untouched axes depend on it). Until it is called the base is zero.
    void Capture(const glm::vec3& base);

    void Rewind();   // stops and applies the start value
    void Play();     // starts from the start unless already running
    void Restart();  // Rewind() then Play()
    void Kill(bool complete);

    bool IsActive() const { return system_.IsActive(handle_); }
    const TweenConfig& Config() const { return config_; }
    const glm::vec3& From() const { return from_; }
    const glm::vec3& To() const { return to_; }

private:
    TweenSystem& system_;
    TweenConfig config_;
    Apply apply_;
    Memory::Function<void()> onComplete_;
    TweenHandle handle_;
    glm::vec3 from_{0.0f};
    glm::vec3 to_{0.0f};
};

}  // namespace Engine::Tweens
