/*
 * Makes copies of a template and recycles them through a ring buffer of idle objects. Fill does
 * not queue anything itself: it turns each copy off, and the copy's TurnOff is expected to call
 * ReturnToPool. Get takes from the head, and ReturnToPool appends behind the last idle entry.
 */
#include "kit/pool/AbstractPool.h"

#include <algorithm>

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
        // Must precede TurnOff, because the object needs to know its pool before it can queue
        // itself there.
        object->Initialize(*this);
        object->TurnOff();
    }
}

// Entries whose object was destroyed while idle are dropped first, so they are not handed out and
// do not prevent a refill.
PoolObject* AbstractPool::Get() {
    while (idle > 0 && !pool[head]) PopIdle();
    if (idle == 0) Fill(1);
    if (idle == 0) return nullptr;
    PoolObject* object = pool[head].Get();
    PopIdle();
    object->TurnOn();
    return object;
}

void AbstractPool::PopIdle() {
    pool[head] = nullptr;
    head = (head + 1) % pool.size();
    --idle;
}

// A full ring is rotated so the oldest entry sits at index 0 before growing; otherwise the new
// slots would split the queue. With 8 full slots and head 3, head becomes 0, the size 16, and the
// object goes to slot 8. An empty vector grows to 8 first, which avoids a modulo by zero.
void AbstractPool::ReturnToPool(PoolObject& poolObject) {
    if (idle == pool.size()) {
        std::rotate(pool.begin(), pool.begin() + static_cast<std::ptrdiff_t>(head), pool.end());
        head = 0;
        pool.resize(std::max<std::size_t>(8, pool.size() * 2));
    }
    pool[(head + idle) % pool.size()] = Engine::Ref<PoolObject>(&poolObject);
    ++idle;
}

}  // namespace Zelmaron::Pool
