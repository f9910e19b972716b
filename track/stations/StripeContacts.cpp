/*
 * Turns the hero's trigger entries and exits on a stripe's own collider into bus messages, with
 * both subscriptions kept in the stripe's bag.
 */
#include "track/stations/StripeContacts.h"

#include "engine/core/GameObject.h"
#include "kit/bus/CollectiblesMessages.h"
#include "kit/bus/MessageExtension.h"
#include "hero/HeroContact.h"

namespace Quib::Interactive {

using Collectibles::Message::StripeCollisionMessage;
using Engine::Physics::Collider;
using Zelmaron::MessageExtension;
using Zelmaron::Collision::CollisionPhase;

Collider* AnnounceStripeContacts(Engine::Component& stripe, int id, Collectibles::Message::StripeType type) {
    Collider* collider = stripe.Get<Collider>();
    // Without a collider nothing is subscribed, and the null return lets the caller report it.
    if (!collider) return nullptr;
    stripe.Disposables().Add(collider->OnTriggerEnter().Where(&Hero::IsHero).Subscribe(
        [id, type](Collider*) { MessageExtension::Publish(StripeCollisionMessage(id, CollisionPhase::Enter, type)); }));
    // The id and type are captured by value, so later changes to the stripe's fields do not reach
    // its messages.
    stripe.Disposables().Add(collider->OnTriggerExit().Where(&Hero::IsHero).Subscribe(
        [id, type](Collider*) { MessageExtension::Publish(StripeCollisionMessage(id, CollisionPhase::Exit, type)); }));
    return collider;
}

}  // namespace Quib::Interactive
