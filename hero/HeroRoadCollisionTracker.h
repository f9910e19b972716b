#pragma once
// Counts the hero collider's solid contacts with road objects (layer RoadLayer) and reports one
// arrival when the first begins and one departure when the last ends, so moving across
// overlapping road pieces reports nothing. Trigger contacts are not watched. While disabled (on a
// rope) nothing is reported and IsOnTheRoad keeps its value, but contacts are still counted, so
// enabling it again reports the change that happened meanwhile (landing on the road, say).
#include "engine/rx/Event.h"
#include "engine/rx/SubscriptionBag.h"
#include "kit/collision/CollisionPhase.h"

namespace Engine::Physics {
class Collider;
}

namespace Quib::Hero {

class HeroRoadCollisionTracker final : public Engine::Rx::IDisposable {
public:
    explicit HeroRoadCollisionTracker(Engine::Physics::Collider& heroCollider);
    ~HeroRoadCollisionTracker() override { Dispose(); }
    HeroRoadCollisionTracker(const HeroRoadCollisionTracker&) = delete;
    HeroRoadCollisionTracker& operator=(const HeroRoadCollisionTracker&) = delete;

    bool IsOnTheRoad() const { return _isOnTheRoad; }
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enter on arrival, Exit on departure; IsOnTheRoad already holds the new value.
    Engine::Rx::Event<Zelmaron::Collision::CollisionPhase>& ChangedRoadCollisionPhase() { return _changed; }

    void Dispose() override { _disposable.Clear(); }

private:
    void Count(int change);
    void Report();

    Engine::Rx::SubscriptionBag _disposable;
    Engine::Rx::Event<Zelmaron::Collision::CollisionPhase> _changed;
    int _roadContactsCount = 0;
    bool _isOnTheRoad = false;
    bool _enabled = true;
};

}  // namespace Quib::Hero
