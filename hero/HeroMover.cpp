/*
 * Each Update tick, the slot lends its current strategy to a lambda that moves it.
 */
#include "hero/HeroMover.h"

#include "engine/core/TypeRegistry.h"

namespace Quib::Hero {

void HeroMover::Register(Engine::TypeRegistry& types) { types.Component<HeroMover>("HeroMover"); }

void HeroMover::OnUpdate() {
    _strategy.Run([](IMoveStrategy& strategy) { strategy.Move(); });
}

}  // namespace Quib::Hero
