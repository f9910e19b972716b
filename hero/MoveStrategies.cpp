/*
 * Moves the hero one frame at a time, straight along z, along a fall direction or along a spline.
 * Speeds are multiplied by the frame's duration, so they are distances per second.
 */
#include "engine/core/Runtime.h"
#include "hero/ConstantSpeedMoveStrategy.h"
#include "hero/FallMoveStrategy.h"
#include "hero/HeroSettings.h"
#include "hero/SplineFollowMoveStrategy.h"
#include "engine/spline/components/SplineFollowerComponent.h"

namespace Quib::Hero {

namespace {
float FrameTime() { return Engine::Runtime::Active()->GetTime().DeltaTime(); }
}  // namespace

void ConstantSpeedMoveStrategy::Move() {
    Engine::Transform* t = _heroTransform.Get();
    if (!t) return;
    // At speed 6 and a frame of 0.02 seconds, z grows by 0.12.
    t->SetPosition(t->Position() + glm::vec3(0.0f, 0.0f, 1.0f) * _moveSpeed * FrameTime());
}

void FallMoveStrategy::Move() {
    _currentSpeed += _acceleration;
    Engine::Transform* t = _heroTransform.Get();
    if (!t) return;
    t->SetPosition(t->Position() + _fallDirection * _currentSpeed * FrameTime());
}

// Starts at half the hero's normal speed, so 6 gives 3, before Move adds the rope's acceleration.
SplineFollowMoveStrategy::SplineFollowMoveStrategy(Engine::Splines::SplineFollowerComponent& splineFollower,
                                                   const HeroSettings& settings)
    : _splineFollower(&splineFollower), _acceleration(settings.RopeAcceleration()), _currentSpeed(settings.Speed() * 0.5f) {}

void SplineFollowMoveStrategy::Move() {
    _currentSpeed += _acceleration;
    if (auto* follower = _splineFollower.Get()) follower->Move(_currentSpeed * FrameTime());
}

}  // namespace Quib::Hero
