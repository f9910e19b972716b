#include "hero/HeroSlider.h"

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"

namespace Quib::Hero {

void HeroSlider::Register(Engine::TypeRegistry& types) { types.Component<HeroSlider>("HeroSlider"); }

glm::vec3 HeroSlider::PointerPosition() const {
    const glm::vec2 p = GetRuntime().Input().PointerPosition();
    return {p.x, p.y, 0.0f};
}

void HeroSlider::OnCreate() {
    const Engine::Input::InputState& input = GetRuntime().Input();
    // 1. The frame the pointer goes down: remember where (so that frame's delta is zero).
    Disposables().Add(EveryUpdate()
                          .Where([&input](const Engine::Rx::Unit&) { return input.PointerDown(); })
                          .Subscribe([this](const Engine::Rx::Unit&) { _lastPointerPosition = PointerPosition(); }));
    // 2. Every frame: the movement since the previous frame, negated.
    Disposables().Add(EveryUpdate().Subscribe([this, &input](const Engine::Rx::Unit&) {
        const glm::vec3 delta = _lastPointerPosition - PointerPosition();
        _sliding = true;
        _currentStrategy->Slide(delta, input.PointerHeld());
        _sliding = false;
        _retired.reset();
    }));
    // 3. After all per-frame work, while held: remember the position for the next frame.
    Disposables().Add(EveryLateUpdate()
                          .Where([&input](const Engine::Rx::Unit&) { return input.PointerHeld(); })
                          .Subscribe([this](const Engine::Rx::Unit&) { _lastPointerPosition = PointerPosition(); }));
}

void HeroSlider::Install(std::unique_ptr<ISlideStrategy> strategy) {
    if (_sliding && !_retired) _retired = std::move(_currentStrategy);
    _currentStrategy = std::move(strategy);
}

}  // namespace Quib::Hero
