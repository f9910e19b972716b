#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Transform.h"
#include "hero/IMoveStrategy.h"

namespace Quib::Hero {

// After death: forward and down along (0, −1, 1) — not normalised — ever faster; the
// acceleration is added once per frame, not per second.
class FallMoveStrategy final : public IMoveStrategy {
public:
    FallMoveStrategy(Engine::Transform& heroTransform, float startingSpeed, float fallAcceleration)
        : _heroTransform(&heroTransform), _acceleration(fallAcceleration), _currentSpeed(startingSpeed) {}
    void Move() override;
    float CurrentSpeed() const override { return _currentSpeed; }

private:
    Engine::Ref<Engine::Transform> _heroTransform;
    const glm::vec3 _fallDirection{0.0f, -1.0f, 1.0f};
    float _acceleration;
    float _currentSpeed;
};

}  // namespace Quib::Hero
