#pragma once
// Turns the primary pointer's movement into one Slide call per frame on the installed strategy.
#include <memory>
#include <type_traits>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "hero/ISlideStrategy.h"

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
        Install(std::make_unique<S>(std::move(newStrategy)));
    }
    void SetRotationToZero() { _currentStrategy->SetRotationToZero(); }
    void ReverseRotation() { _currentStrategy->ReverseRotation(); }
    const ISlideStrategy& CurrentStrategy() const { return *_currentStrategy; }

protected:
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    void Install(std::unique_ptr<ISlideStrategy> strategy);
    glm::vec3 PointerPosition() const;

    std::unique_ptr<ISlideStrategy> _currentStrategy = std::make_unique<NullSlideStrategy>();
    std::unique_ptr<ISlideStrategy> _retired;  // replaced while it slides
    bool _sliding = false;
    glm::vec3 _lastPointerPosition{0.0f};
};

}  // namespace Quib::Hero
