#pragma once
// The stations' test for the hero: a HeroMover on the touching collider's object or a parent.
#include "engine/physics/components/Collider.h"
#include "hero/HeroMover.h"
#include "kit/collision/ComponentSelector.h"

namespace Quib::Interactive {

inline bool IsHero(Engine::Physics::Collider* collider) {
    return Zelmaron::Collision::ComponentSelector::InParent<Hero::HeroMover>(collider) != nullptr;
}

}  // namespace Quib::Interactive
