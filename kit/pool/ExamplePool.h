#pragma once
// The minimal concrete pool, registered for its scene as `Instance` when enabled.
#include "kit/pool/AbstractPool.h"
#include "kit/pool/PoolInstance.h"

namespace Engine {
class TypeRegistry;
}

namespace Zelmaron::Pool {

class ExamplePool final : public AbstractPool {
public:
    static void Register(Engine::TypeRegistry& types);
    static ExamplePool* Instance() { return PoolInstance<ExamplePool>::Get(); }

protected:
    void OnEnable() override { PoolInstance<ExamplePool>::Offer(*this); }
};

}  // namespace Zelmaron::Pool
