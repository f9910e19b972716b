#pragma once
// A pooled debris cube: physics moves it while it is in use; below DestructionHeight, or whenever
// its object is deactivated by anything, it becomes kinematic and queues itself in its pool, once
// per deactivation.
#include "engine/core/Object.h"
#include "kit/pool/PoolObject.h"

namespace Engine {
class TypeRegistry;
}

namespace Zelmaron::DestructibleBuilding::Runtime {

class DebrisPoolObject final : public Pool::PoolObject {
public:
    static constexpr float DestructionHeight = -10.0f;

    DebrisPoolObject() { TickOn(Engine::Tick::Update); }
    static void Register(Engine::TypeRegistry& types);

    Engine::Physics::Rigidbody* Body() const override { return _body.Get(); }
    void Initialize(Pool::AbstractPool& pool) override;
    void TurnOn() override;
    void TurnOff() override;
    bool IsIdle() const { return _idle; }

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void FindBody();
    void ReturnToPool();

    Engine::Ref<Pool::AbstractPool> _pool;
    Engine::Ref<Engine::Physics::Rigidbody> _body;
    bool _idle = false;
};

}  // namespace Zelmaron::DestructibleBuilding::Runtime
