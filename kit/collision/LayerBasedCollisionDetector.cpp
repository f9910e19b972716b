/*
 * Turns a collider's begin and end streams into one event carrying the other collider and a phase.
 * The constructor picks trigger or collision streams and subscribes; each contact then passes
 * through Handle, which filters it and raises the event. Dispose drops the subscriptions.
 */
#include "kit/collision/LayerBasedCollisionDetector.h"

#include "engine/core/GameObject.h"

namespace Zelmaron::Collision {

using Engine::Physics::Collider;
using Engine::Physics::Collision;

LayerBasedCollisionDetector::LayerBasedCollisionDetector(Collider& collider, int targetLayer) : targetLayer_(targetLayer) {
    auto begin = [this](Collider* other) { Handle(other, CollisionPhase::Enter); };
    auto end = [this](Collider* other) { Handle(other, CollisionPhase::Exit); };
    if (collider.IsTrigger()) {
        disposable_.Add(collider.OnTriggerEnter().Subscribe(begin));
        disposable_.Add(collider.OnTriggerExit().Subscribe(end));
    } else {
        // Collision streams deliver a Collision, so the wrappers extract the other collider. They
        // capture begin and end by copy because these locals are gone once the constructor
        // returns.
        disposable_.Add(collider.OnCollisionEnter().Subscribe([begin](const Collision& c) { begin(c.Other()); }));
        disposable_.Add(collider.OnCollisionExit().Subscribe([end](const Collision& c) { end(c.Other()); }));
    }
}

// The handlers hold this, and the event member is destroyed before the subscription bag, so the
// subscriptions must end first.
LayerBasedCollisionDetector::~LayerBasedCollisionDetector() { Dispose(); }

void LayerBasedCollisionDetector::Dispose() { disposable_.Clear(); }

void LayerBasedCollisionDetector::Handle(Collider* other, ::Zelmaron::Collision::CollisionPhase phase) {
    if (!enabled_) return;
    if (other->GetGameObject().Layer() != targetLayer_) return;
    changedCollisionPhase_.Raise(CollisionData(other, phase));
}

}  // namespace Zelmaron::Collision
