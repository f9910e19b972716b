#pragma once
#include "engine/core/Object.h"
#include "hero/IMoveStrategy.h"

namespace Engine::Splines {
class SplineFollowerComponent;
}

namespace Quib::Hero {

class HeroSettings;

// On a rope: advances the spline follower (which places the hero) by the current speed, which
// starts at half of `Speed` and gains `RopeAcceleration` once per frame.
class SplineFollowMoveStrategy final : public IMoveStrategy {
public:
    SplineFollowMoveStrategy(Engine::Splines::SplineFollowerComponent& splineFollower, const HeroSettings& settings);
    void Move() override;
    float CurrentSpeed() const override { return _currentSpeed; }

private:
    Engine::Ref<Engine::Splines::SplineFollowerComponent> _splineFollower;
    float _acceleration;
    float _currentSpeed;
};

}  // namespace Quib::Hero
