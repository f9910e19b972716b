#pragma once
// Reports every contact of one collider with objects on one physics layer, with its phase. Binds
// at construction: a trigger collider is watched through its trigger streams, a solid one through
// its collision streams (fixed then, whatever the flag becomes later). A begin and its end are
// filtered independently: while disabled, contacts are dropped (an end whose begin was dropped is
// still reported). The layer is compared exactly (-1 matches nothing). Nothing is raised after
// Dispose().
#include "engine/physics/components/Collider.h"
#include "engine/rx/Event.h"
#include "engine/rx/SubscriptionBag.h"
#include "kit/collision/CollisionData.h"

namespace Zelmaron::Collision {

class LayerBasedCollisionDetector final : public Engine::Rx::IDisposable {
public:
    LayerBasedCollisionDetector(Engine::Physics::Collider& collider, int targetLayer);
    ~LayerBasedCollisionDetector() override;
    LayerBasedCollisionDetector(const LayerBasedCollisionDetector&) = delete;
    LayerBasedCollisionDetector& operator=(const LayerBasedCollisionDetector&) = delete;

    Engine::Rx::Event<CollisionData>& ChangedCollisionPhase() { return changedCollisionPhase_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    void Dispose() override;

private:
    void Handle(Engine::Physics::Collider* other, ::Zelmaron::Collision::CollisionPhase phase);

    Engine::Rx::SubscriptionBag disposable_;
    Engine::Rx::Event<CollisionData> changedCollisionPhase_;
    int targetLayer_;
    bool enabled_ = true;
};

}  // namespace Zelmaron::Collision
