/*
 * Adds the work stations' components to the type registry, one Register call per component, under
 * a single library name.
 */
#include "track/stations/StationTypes.h"

#include "engine/core/TypeRegistry.h"

#include "track/stations/HoleInStripe.h"
#include "track/stations/HolesStripe.h"
#include "track/stations/RollingStripe.h"
#include "track/stations/SewPreview.h"
#include "track/stations/SewingThread.h"
#include "track/stations/SewingThreadsContainer.h"
#include "track/stations/StitchingStrips.h"
#include "track/stations/StripeForStitchingCollisionDetector.h"

namespace Quib::Interactive::Stations {

void RegisterTypes(Engine::TypeRegistry& types) {
    // A false from AddLibrary leaves before the list, so none of the eight types is registered by
    // that call; a new station component needs its line below this check.
    if (!types.AddLibrary("track/stations")) return;
    SewingThread::Register(types);
    SewingThreadsContainer::Register(types);
    SewPreview::Register(types);
    StripeForStitchingCollisionDetector::Register(types);
    StitchingStrips::Register(types);
    HolesStripe::Register(types);
    HoleInStripe::Register(types);
    RollingStripe::Register(types);
}

}  // namespace Quib::Interactive::Stations
