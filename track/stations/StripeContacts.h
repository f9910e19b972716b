#pragma once
// What every stripe does with the collider on its own object: the hero's entries and exits become
// StripeCollisionMessages of the stripe's id and type.
#include "engine/core/Component.h"
#include "kit/bus/StripeType.h"

namespace Engine::Physics {
class Collider;
}

namespace Quib::Interactive {

// Subscribes in `stripe`'s bag; returns the collider it watches, null when the object has none.
Engine::Physics::Collider* AnnounceStripeContacts(Engine::Component& stripe, int id, Collectibles::Message::StripeType type);

}  // namespace Quib::Interactive
