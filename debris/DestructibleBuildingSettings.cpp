/*
 * Binds the three break settings to scene fields. The cube size has to lie above 0 because
 * DebrisCreator divides the building's scale by it.
 */
#include "debris/DestructibleBuildingSettings.h"

#include "engine/core/TypeRegistry.h"

namespace Zelmaron::DestructibleBuilding::Runtime {

void DestructibleBuildingSettings::Register(Engine::TypeRegistry& types) {
    types.Component<DestructibleBuildingSettings>("DestructibleBuildingSettings")
        .Field("cubeSize", &DestructibleBuildingSettings::cubeSize, Engine::Above{0.0})
        .Field("pushForce", &DestructibleBuildingSettings::pushForce)
        .Field("singlePushForce", &DestructibleBuildingSettings::singlePushForce);
}

}  // namespace Zelmaron::DestructibleBuilding::Runtime
