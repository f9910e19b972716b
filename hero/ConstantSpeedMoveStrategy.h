#pragma once
#include "engine/core/Transform.h"
#include "hero/IMoveStrategy.h"

namespace Quib::Hero {

// Runs along the world forward axis at a constant speed, whatever the hero's orientation.
class ConstantSpeedMoveStrategy final : public IMoveStrategy {
public:
    ConstantSpeedMoveStrategy(Engine::Transform& heroTransform, float moveSpeed)
        : _heroTransform(&heroTransform), _moveSpeed(moveSpeed) {}
    void Move() override;
    float CurrentSpeed() const override { return _moveSpeed; }

private:
    Engine::Ref<Engine::Transform> _heroTransform;
    float _moveSpeed;
};

}  // namespace Quib::Hero
