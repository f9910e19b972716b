#pragma once
// Turns the primary pointer's movement into one Slide call per frame on the installed strategy.
#include <type_traits>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "hero/ISlideStrategy.h"
#include "hero/StrategySlot.h"

namespace Engine {
class TypeRegistry;
}

namespace Quib::Hero {

class HeroSlider final : public Engine::Component {
public:
    static void Register(Engine::TypeRegistry& types);

    HeroSlider();
    template <class S>
        requires std::is_base_of_v<ISlideStrategy, S>
    void SetStrategy(S newStrategy) {
        _strategy.Install(std::move(newStrategy));
    }
    void SetRotationToZero() { _strategy.Current().SetRotationToZero(); }
    void ReverseRotation() { _strategy.Current().ReverseRotation(); }
    const ISlideStrategy& CurrentStrategy() const { return _strategy.Current(); }

protected:
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    glm::vec3 PointerPosition() const;

    StrategySlot<ISlideStrategy> _strategy{NullSlideStrategy()};  // one replaced while it slides lives on until then
    glm::vec3 _lastPointerPosition{0.0f};
};

}  // namespace Quib::Hero
