#include "hero/HeroRoadCollisionTracker.h"

#include "engine/core/GameObject.h"
#include "engine/physics/components/Collider.h"
#include "kit/collision/Layers.h"

namespace Quib::Hero {

using Engine::Physics::Collision;
using Zelmaron::Collision::CollisionPhase;
using Zelmaron::Collision::Layers;

HeroRoadCollisionTracker::HeroRoadCollisionTracker(Engine::Physics::Collider& heroCollider) {
    auto onRoad = [this](const Collision& c) { return _enabled && c.Other()->GetGameObject().Layer() == Layers::RoadLayer; };
    _disposable.Add(heroCollider.OnCollisionEnter().Where(onRoad).Subscribe([this](const Collision&) { Count(+1); }));
    _disposable.Add(heroCollider.OnCollisionExit().Where(onRoad).Subscribe([this](const Collision&) { Count(-1); }));
}

void HeroRoadCollisionTracker::Count(int change) {
    _roadContactsCount += change;
    if (_roadContactsCount == 1) {
        if (_isOnTheRoad) return;
        _isOnTheRoad = true;
        _changed.Raise(CollisionPhase::Enter);
    } else if (_roadContactsCount == 0) {
        _isOnTheRoad = false;
        _changed.Raise(CollisionPhase::Exit);
    }
}

}  // namespace Quib::Hero
