#include "hero/HeroMover.h"

#include "engine/core/TypeRegistry.h"

namespace Quib::Hero {

void HeroMover::Register(Engine::TypeRegistry& types) { types.Component<HeroMover>("HeroMover"); }

void HeroMover::OnUpdate() {
    _moving = true;
    _currentMoveStrategy->Move();
    _moving = false;
    _retired.reset();
}

void HeroMover::Install(std::unique_ptr<IMoveStrategy> strategy) {
    if (_moving && !_retired) _retired = std::move(_currentMoveStrategy);
    _currentMoveStrategy = std::move(strategy);
    ++_installs;
}

}  // namespace Quib::Hero
