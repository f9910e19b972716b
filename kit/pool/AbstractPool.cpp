#include "kit/pool/AbstractPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"

namespace Zelmaron::Pool {

void AbstractPool::OnCreate() { Fill(poolSize); }

void AbstractPool::Fill(int count) {
    PoolObject* original = poolObjectTemplate.Get();
    if (!original || count <= 0) return;
    // A template above the pool would copy the pool with it, and every copy would fill itself.
    if (GetTransform().IsChildOf(original->GetTransform())) {
        Engine::Log::Errorf("pool '{}': its template '{}' is the pool's own object or above it; nothing is made",
                            GetGameObject().Name(), original->GetGameObject().Name());
        return;
    }
    for (Engine::GameObject* copy : GetRuntime().Copies(original->GetGameObject(), count, &GetTransform())) {
        PoolObject* object = copy->Get<PoolObject>();
        if (!object) continue;
        object->Initialize(*this);
        object->TurnOff();
    }
}

PoolObject* AbstractPool::Get() {
    while (!pool.empty() && !pool.front()) pool.pop_front();
    if (pool.empty()) Fill(1);
    if (pool.empty()) return nullptr;
    PoolObject* object = pool.front().Get();
    pool.pop_front();
    object->TurnOn();
    return object;
}

void AbstractPool::ReturnToPool(PoolObject& poolObject) { pool.emplace_back(&poolObject); }

}  // namespace Zelmaron::Pool
