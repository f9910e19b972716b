/*
 * Turns a tween config into start and end values and plays them through a TweenSystem; the kept
 * handle is what Rewind(), Kill() and the destructor use to stop the running tween.
 */
#include "engine/tween/ConfiguredTween.h"

namespace Engine::Tweens {

ConfiguredTween::ConfiguredTween(TweenSystem& system, TweenConfig config) : system_(system), config_(config) {
    std::tie(from_, to_) = config_.Resolve(glm::vec3(0.0f));
}

ConfiguredTween::~ConfiguredTween() { system_.Kill(handle_, false); }

void ConfiguredTween::Capture(const glm::vec3& base) {
    std::tie(from_, to_) = config_.Resolve(base);
}

void ConfiguredTween::Rewind() {
    system_.Kill(handle_, false);
    if (apply_) apply_(from_);
}

void ConfiguredTween::Play() {
    if (system_.IsActive(handle_)) return;
    TweenOptions options;
    options.duration = config_.duration;
    options.ease = config_.ease;
    options.delay = config_.delay;
    options.loops = config_.loops;
    options.loopType = config_.loopType;
    // Reads onComplete_ when the tween ends, so a callback replaced while it runs is the one
    // called. Capturing `this` is why the destructor must kill the tween.
    options.onComplete = [this] {
        if (onComplete_) onComplete_();
    };
    handle_ = system_.StartVec3(from_, to_, std::move(options), apply_);
}

void ConfiguredTween::Restart() {
    Rewind();
    Play();
}

void ConfiguredTween::Kill(bool complete) { system_.Kill(handle_, complete); }

}  // namespace Engine::Tweens
