/*
 * Registers the debris components as the library "debris", handing the same registry to each
 * type's static Register.
 */
#include "debris/DebrisTypes.h"

#include "engine/core/TypeRegistry.h"

#include "debris/DebrisCreator.h"
#include "debris/DebrisPoolObject.h"
#include "debris/DestructableBuildingsDebrisPool.h"
#include "debris/DestructibleBuildingSettings.h"
#include "debris/TimedBuildingBreak.h"

namespace Zelmaron::DestructibleBuilding::Runtime {

void RegisterTypes(Engine::TypeRegistry& types) {
    // A false result ends the call before the first type, so the group is registered whole or not
    // at all.
    if (!types.AddLibrary("debris")) return;
    DestructibleBuildingSettings::Register(types);
    DebrisCreator::Register(types);
    DebrisPoolObject::Register(types);
    DestructableBuildingsDebrisPool::Register(types);
    TimedBuildingBreak::Register(types);
}

}  // namespace Zelmaron::DestructibleBuilding::Runtime
