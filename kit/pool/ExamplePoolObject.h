#pragma once
// The minimal pooled object: turning on activates it, turning off deactivates it and queues it
// in its pool once (a second TurnOff while idle does nothing, so it is never handed out twice).
#include "engine/core/Object.h"
#include "kit/pool/PoolObject.h"

namespace Engine {
class TypeRegistry;
}

namespace Zelmaron::Pool {

class ExamplePoolObject final : public PoolObject {
public:
    static void Register(Engine::TypeRegistry& types);

    Engine::Physics::Rigidbody* Body() const override { return nullptr; }
    void Initialize(AbstractPool& pool) override;
    void TurnOn() override;
    void TurnOff() override;

private:
    Engine::Ref<AbstractPool> _thisPool;
    bool _idle = false;
};

}  // namespace Zelmaron::Pool
