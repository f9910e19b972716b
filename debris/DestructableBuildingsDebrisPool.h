#pragma once
// The scene's pool of debris cubes (its template carries a DebrisPoolObject), registered for the
// scene as `Instance` when enabled.
#include "kit/pool/AbstractPool.h"
#include "kit/pool/PoolInstance.h"

namespace Engine {
class TypeRegistry;
}

namespace Zelmaron::DestructibleBuilding::Runtime {

class DestructableBuildingsDebrisPool final : public Pool::AbstractPool {
public:
    static void Register(Engine::TypeRegistry& types);
    static DestructableBuildingsDebrisPool* Instance() { return Pool::PoolInstance<DestructableBuildingsDebrisPool>::Get(); }

protected:
    void OnEnable() override { Pool::PoolInstance<DestructableBuildingsDebrisPool>::Offer(*this); }
};

}  // namespace Zelmaron::DestructibleBuilding::Runtime
