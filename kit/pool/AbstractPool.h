#pragma once
// A pool that is a scene component: `poolSize` copies of `poolObjectTemplate` are made under it
// when it is created, idle objects wait in a first-in first-out queue, and a request that finds
// the queue empty makes one more. The objects queue themselves again through their TurnOff.
#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "kit/pool/PoolObject.h"

namespace Zelmaron::Pool {

class AbstractPool : public Engine::Component {
public:
    // The oldest idle object, turned on; null when none is idle and the template is gone.
    PoolObject* Get();
    // Queues the object (called by its TurnOff); no check for one queued twice.
    void ReturnToPool(PoolObject& poolObject);

protected:
    void OnCreate() override;

    // The pool's serialized fields, for the registration of a concrete pool.
    template <class P>
    static void RegisterFields(Engine::TypeBuilder<P> builder) {
        builder.Field("poolObjectTemplate", &AbstractPool::poolObjectTemplate).Field("poolSize", &AbstractPool::poolSize);
    }

private:
    void Fill(int count);
    void PopIdle();

    // The idle objects, a ring from `head`: taking and returning allocate nothing once it has grown.
    std::vector<Engine::Ref<PoolObject>> pool;
    std::size_t head = 0;
    std::size_t idle = 0;
    Engine::Ref<PoolObject> poolObjectTemplate;
    int poolSize = 128;
};

}  // namespace Zelmaron::Pool
