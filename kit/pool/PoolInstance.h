#pragma once
// The pool of one class registered for the scene: the first one offered while no live one is
// registered. A pool destroyed with its scene reads as gone, so the next scene's pool takes over.
#include "engine/core/Object.h"

namespace Zelmaron::Pool {

template <class P>
class PoolInstance {
public:
    P* Get() const { return instance_.Get(); }
    void Offer(P& pool) {
        if (!instance_) instance_ = Engine::Ref<P>(&pool);
    }

private:
    Engine::Ref<P> instance_;
};

}  // namespace Zelmaron::Pool
