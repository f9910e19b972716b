#pragma once
// How the track's pieces recognise the hero: a HeroMover on the touching collider's object or a
// parent.
#include "engine/physics/components/Collider.h"
#include "hero/HeroMover.h"
#include "kit/collision/ComponentSelector.h"

namespace Quib::Hero {

inline bool IsHero(Engine::Physics::Collider* collider) {
    return Zelmaron::Collision::ComponentSelector::InParent<HeroMover>(collider) != nullptr;
}

}  // namespace Quib::Hero
