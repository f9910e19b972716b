#pragma once
#include "engine/core/Transform.h"
#include "hero/ISlideStrategy.h"

namespace Quib::Hero {

class HeroSettings;

// On a rope: the hero holds to it. The spline follower carries the hero's root along the rope, so
// the slide model glides onto its parent's line (from the lane it was in, over `hookTime`, eased)
// and stays there; drags do not move it off the rope, and the model does not turn.
class RopeHoldSlideStrategy final : public ISlideStrategy {
public:
    explicit RopeHoldSlideStrategy(const HeroSettings& settings, float hookTime = 0.15f);
    void SetRotationToZero() override;
    void ReverseRotation() override;
    void Slide(const glm::vec3& delta, bool isTouch) override;

private:
    const Engine::Ref<Engine::Transform> _slideModel;
    const Engine::Ref<Engine::Transform> _rotationModel;
    const float _hookTime;
    float _startX = 0.0f;  // the slide model's offset from the rope when the hold began
    float _elapsed = 0.0f;
    bool _started = false;
};

}  // namespace Quib::Hero
