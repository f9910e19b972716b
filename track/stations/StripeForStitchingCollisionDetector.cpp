/*
 * Gives the stretch an id and leaves the announcing to AnnounceStripeContacts, logging an error if
 * that finds no collider.
 */
#include "track/stations/StripeForStitchingCollisionDetector.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Log.h"
#include "track/stations/StripeContacts.h"

namespace Quib::Interactive {

void StripeForStitchingCollisionDetector::Register(Engine::TypeRegistry& types) {
    types.Component<StripeForStitchingCollisionDetector>("StripeForStitchingCollisionDetector");
}

void StripeForStitchingCollisionDetector::OnCreate() {
    // The id must be set first, since the call below takes it by value.
    _id = GetTransform().InstanceId();
    if (!AnnounceStripeContacts(*this, _id, Collectibles::Message::StripeType::ForStitching))
        Engine::Log::Errorf("StripeForStitchingCollisionDetector on '{}': no collider on its object", GetGameObject().Name());
}

}  // namespace Quib::Interactive
