#include "hero/HeroSlider.h"

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"

namespace Quib::Hero {

void HeroSlider::Register(Engine::TypeRegistry& types) { types.Component<HeroSlider>("HeroSlider"); }

glm::vec3 HeroSlider::PointerPosition() const {
    const glm::vec2 p = GetRuntime().Input().PointerPosition();
    return {p.x, p.y, 0.0f};
}

HeroSlider::HeroSlider() {
    TickOn(Engine::Tick::Update);
    TickOn(Engine::Tick::LateUpdate);
}

void HeroSlider::OnUpdate() {
    const Engine::Input::InputState& input = GetRuntime().Input();
    // The frame the pointer goes down: remember where, so that frame's delta is zero.
    if (input.PointerDown()) _lastPointerPosition = PointerPosition();
    // The movement since the previous frame, negated.
    const glm::vec3 delta = _lastPointerPosition - PointerPosition();
    const bool held = input.PointerHeld();
    _strategy.Run([&](ISlideStrategy& strategy) { strategy.Slide(delta, held); });
}

// After all per-frame work, while held: remember the position for the next frame.
void HeroSlider::OnLateUpdate() {
    if (GetRuntime().Input().PointerHeld()) _lastPointerPosition = PointerPosition();
}

}  // namespace Quib::Hero
