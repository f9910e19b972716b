#include "engine/core/Runtime.h"
#include "hero/ConstantSpeedMoveStrategy.h"
#include "hero/FallMoveStrategy.h"

namespace Quib::Hero {

namespace {
float FrameTime() { return Engine::Runtime::Active()->GetTime().DeltaTime(); }
}  // namespace

void ConstantSpeedMoveStrategy::Move() {
    Engine::Transform* t = _heroTransform.Get();
    if (!t) return;
    t->SetPosition(t->Position() + glm::vec3(0.0f, 0.0f, 1.0f) * _moveSpeed * FrameTime());
}

void FallMoveStrategy::Move() {
    _currentSpeed += _acceleration;
    Engine::Transform* t = _heroTransform.Get();
    if (!t) return;
    t->SetPosition(t->Position() + _fallDirection * _currentSpeed * FrameTime());
}

}  // namespace Quib::Hero
