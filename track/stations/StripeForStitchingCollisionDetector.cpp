/*
 * Gives a stitching stretch its id, has the shared stripe helper announce the hero's contacts
 * under it, and draws the stretch on the level map.
 */
#include "track/stations/StripeForStitchingCollisionDetector.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Log.h"
#include "track/stations/StripeContacts.h"
#include "track/stations/StationSketch.h"

namespace Quib::Interactive {

void StripeForStitchingCollisionDetector::Register(Engine::TypeRegistry& types) {
    types.Component<StripeForStitchingCollisionDetector>("StripeForStitchingCollisionDetector");
}

void StripeForStitchingCollisionDetector::OnCreate() {
    // The id must be set before the call below, which copies it into its handlers; otherwise the
    // messages would carry 0.
    _id = GetTransform().InstanceId();
    if (!AnnounceStripeContacts(*this, _id, Collectibles::Message::StripeType::ForStitching))
        Engine::Log::Errorf("StripeForStitchingCollisionDetector on '{}': no collider on its object", GetGameObject().Name());
}


void StripeForStitchingCollisionDetector::Sketch(Zelmaron::Sketch::TrackSketch& sketch) const {
    SketchStation(GetGameObject(), "stitching stripe", "STITCH", Zelmaron::Sketch::Rgb(0x7e57c2), sketch);
}

}  // namespace Quib::Interactive
