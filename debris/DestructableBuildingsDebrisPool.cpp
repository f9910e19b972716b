/*
 * Registers the debris pool as a scene component and passes that registration to RegisterFields
 * for its fields.
 */
#include "debris/DestructableBuildingsDebrisPool.h"

#include "engine/core/TypeRegistry.h"

namespace Zelmaron::DestructibleBuilding::Runtime {

void DestructableBuildingsDebrisPool::Register(Engine::TypeRegistry& types) {
    RegisterFields(types.Component<DestructableBuildingsDebrisPool>("DestructableBuildingsDebrisPool"));
}

}  // namespace Zelmaron::DestructibleBuilding::Runtime
