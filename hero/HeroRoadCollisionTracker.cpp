/*
 * Turns collision events into a contact count, and the count into a phase change whenever it
 * leaves or returns to zero.
 */
#include "hero/HeroRoadCollisionTracker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/components/Collider.h"
#include "kit/collision/Layers.h"

namespace Quib::Hero {

using Engine::Physics::Collision;
using Zelmaron::Collision::CollisionPhase;
using Zelmaron::Collision::Layers;

HeroRoadCollisionTracker::HeroRoadCollisionTracker(Engine::Physics::Collider& heroCollider) {
    auto onRoad = [](const Collision& c) { return c.Other()->GetGameObject().Layer() == Layers::RoadLayer; };
    _disposable.Add(heroCollider.OnCollisionEnter().Where(onRoad).Subscribe([this](const Collision&) { Count(+1); }));
    _disposable.Add(heroCollider.OnCollisionExit().Where(onRoad).Subscribe([this](const Collision&) { Count(-1); }));
}

void HeroRoadCollisionTracker::SetEnabled(bool enabled) {
    _enabled = enabled;
    if (_enabled) Report();
}

void HeroRoadCollisionTracker::Count(int change) {
    // An exit may arrive for a contact that began before the subscription. Without the floor the
    // count would fall to -1, and the next real contact would only bring it to 0, which reads as
    // off the road.
    _roadContactsCount = std::max(0, _roadContactsCount + change);
    if (_enabled) Report();
}

void HeroRoadCollisionTracker::Report() {
    const bool onTheRoad = _roadContactsCount > 0;
    // A count going from 1 to 2 or back to 1 stops here.
    if (onTheRoad == _isOnTheRoad) return;
    _isOnTheRoad = onTheRoad;
    _changed.Raise(onTheRoad ? CollisionPhase::Enter : CollisionPhase::Exit);
}

}  // namespace Quib::Hero
