#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Transform.h"
#include "hero/ISlideStrategy.h"

namespace Quib::Hero {

class HeroSettings;

// A plain sideways slide within the default clamp copied when made; no turning.
class SimpleSlideStrategy final : public ISlideStrategy {
public:
    SimpleSlideStrategy(const HeroSettings& settings, bool shouldClampSlideSpeed);
    void SetRotationToZero() override;
    void ReverseRotation() override;
    void Slide(const glm::vec3& delta, bool isTouch) override;

private:
    const float _slideSpeed;
    const float _maxSlideDistance;
    const glm::vec2 _clamp;
    const Engine::Ref<Engine::Transform> _slideModel;
    const Engine::Ref<Engine::Transform> _rotationModel;
    const bool shouldClampSlideSpeed;
};

}  // namespace Quib::Hero
