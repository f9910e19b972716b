#pragma once
#include "engine/core/Transform.h"
#include "hero/ISlideStrategy.h"

namespace Quib::Hero {

class HeroSettings;

// The normal run: a sideways slide within the settings' current clamp (read every frame), with
// the rotation model turning toward the drag and easing back to straight when it stops.
class SlideWithModelRotationSlideStrategy final : public ISlideStrategy {
public:
    SlideWithModelRotationSlideStrategy(const HeroSettings& settings, bool shouldClamp);
    void SetRotationToZero() override;
    void ReverseRotation() override;
    void Slide(const glm::vec3& delta, bool isTouch) override;

private:
    void TurnToward(float deltaX);
    void TurnBack();

    const Engine::Ref<const HeroSettings> _settings;
    const float _slideSpeed;
    const float _maxSlideDistance;
    const float _maxRotation;
    const float _rotationLerp;
    const Engine::Ref<Engine::Transform> _slideModel;
    const Engine::Ref<Engine::Transform> _rotationModel;
    const bool _shouldClampSlide;
};

}  // namespace Quib::Hero
