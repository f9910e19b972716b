/*
 * Fills a type registry with the track's components and the gates' settings asset under the
 * library name "track", leaving each type to describe its own fields in its Register.
 */
#include "track/TrackTypes.h"

#include "engine/core/TypeRegistry.h"

#include "track/CollectibleThread.h"
#include "track/Coin.h"
#include "track/GatesSettings.h"
#include "track/RopeZoneEndPointPositionChanger.h"
#include "track/SimpleObstacle.h"
#include "track/StackChangingGates.h"
#include "track/Zipper.h"
#include "track/stations/StationTypes.h"

namespace Quib::Interactive {

void RegisterTypes(Engine::TypeRegistry& types) {
    // When AddLibrary answers false the call ends here, before a single type is registered.
    if (!types.AddLibrary("track")) return;
    GatesSettings::Register(types);
    StackChangingGates::Register(types);
    SimpleObstacle::Register(types);
    Zipper::Register(types);
    Collectibles::CollectibleThread::Register(types);
    Collectibles::Coin::Register(types);
    RopeZoneEndPointPositionChanger::Register(types);
    Stations::RegisterTypes(types);
}

}  // namespace Quib::Interactive
