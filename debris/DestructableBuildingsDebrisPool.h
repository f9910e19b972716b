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
    static DestructableBuildingsDebrisPool* Instance() { return instance_.Get(); }

protected:
    void OnEnable() override { instance_.Offer(*this); }

private:
    static Pool::PoolInstance<DestructableBuildingsDebrisPool> instance_;
};

}  // namespace Zelmaron::DestructibleBuilding::Runtime
