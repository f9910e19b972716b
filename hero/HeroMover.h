#pragma once
// Holds the hero's one current move strategy and applies it every frame. Also marks the hero:
// track objects recognise the hero by a HeroMover on the touching object or its ancestors.
#include <type_traits>

#include "engine/core/Component.h"
#include "hero/DefaultMoveStrategy.h"
#include "hero/StrategySlot.h"

namespace Engine {
class TypeRegistry;
}

namespace Quib::Hero {

class HeroMover final : public Engine::Component {
public:
    static void Register(Engine::TypeRegistry& types);

    HeroMover() { TickOn(Engine::Tick::Update); }
    float HeroCurrentSpeed() const { return _strategy.Current().CurrentSpeed(); }
    // Installs a copy of the strategy in place of the current one (one replaced while it moves
    // stays alive until its Move returns).
    template <class S>
        requires std::is_base_of_v<IMoveStrategy, S>
    void SetMoveStrategy(const S& moveStrategy) {
        _strategy.Install(moveStrategy);
        ++_installs;
    }
    const IMoveStrategy& CurrentStrategy() const { return _strategy.Current(); }
    // Counts the strategies installed so far: whoever installed one can tell whether it is still
    // the one in place.
    int InstallCount() const { return _installs; }

protected:
    void OnUpdate() override;

private:
    StrategySlot<IMoveStrategy> _strategy{DefaultMoveStrategy()};
    int _installs = 0;
};

}  // namespace Quib::Hero
