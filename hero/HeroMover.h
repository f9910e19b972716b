#pragma once
// Holds the hero's one current move strategy and applies it every frame. Also marks the hero:
// track objects recognise the hero by a HeroMover on the touching object or its ancestors.
#include <memory>
#include <type_traits>

#include "engine/core/Component.h"
#include "hero/DefaultMoveStrategy.h"

namespace Engine {
class TypeRegistry;
}

namespace Quib::Hero {

class HeroMover final : public Engine::Component {
public:
    static void Register(Engine::TypeRegistry& types);

    HeroMover() { TickOn(Engine::Tick::Update); }
    float HeroCurrentSpeed() const { return _currentMoveStrategy->CurrentSpeed(); }
    // Installs a copy of the strategy in place of the current one.
    template <class S>
        requires std::is_base_of_v<IMoveStrategy, S>
    void SetMoveStrategy(const S& moveStrategy) {
        Install(std::make_unique<S>(moveStrategy));
    }
    const IMoveStrategy& CurrentStrategy() const { return *_currentMoveStrategy; }
    // Counts the strategies installed so far: whoever installed one can tell whether it is still
    // the one in place.
    int InstallCount() const { return _installs; }

protected:
    void OnUpdate() override;

private:
    void Install(std::unique_ptr<IMoveStrategy> strategy);

    std::unique_ptr<IMoveStrategy> _currentMoveStrategy = std::make_unique<DefaultMoveStrategy>();
    // A strategy replaced while it moves (its move raised an event that installed another) stays
    // alive until its Move returns.
    std::unique_ptr<IMoveStrategy> _retired;
    bool _moving = false;
    int _installs = 0;
};

}  // namespace Quib::Hero
