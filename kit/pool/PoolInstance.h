#pragma once
// The pool of one class registered for the scene: the first one offered while no live one is
// registered. A pool destroyed with its scene reads as gone, so the next scene's pool takes over.
// A state of the runtime.
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace Zelmaron::Pool {

template <class P>
class PoolInstance {
public:
    // The registered pool of the runtime on this thread; null when there is none.
    static P* Get() {
        Engine::Runtime* runtime = Engine::Runtime::Active();
        return runtime ? runtime->State<PoolInstance>().instance_.Get() : nullptr;
    }
    static void Offer(P& pool) {
        Engine::Ref<P>& instance = pool.GetRuntime().template State<PoolInstance>().instance_;
        if (!instance) instance = Engine::Ref<P>(&pool);
    }

private:
    Engine::Ref<P> instance_;
};

}  // namespace Zelmaron::Pool
