#include "track/TrackTypes.h"

#include "track/GatesSettings.h"
#include "track/SimpleObstacle.h"
#include "track/StackChangingGates.h"
#include "track/Zipper.h"
#include "track/stations/StationTypes.h"

namespace Quib::Interactive {

void RegisterTypes(Engine::TypeRegistry& types) {
    GatesSettings::Register(types);
    StackChangingGates::Register(types);
    SimpleObstacle::Register(types);
    Zipper::Register(types);
    Stations::RegisterTypes(types);
}

}  // namespace Quib::Interactive
