#pragma once
// The wait of a routine that belongs to an object: `co_await Engine::Delay(*this, 0.3)` in a
// component ends the routine there, quietly, if the component is destroyed first — no try/catch,
// token or reference to itself needed.
#include "engine/async/Wait.h"
#include "engine/core/Object.h"

namespace Engine {

inline Async::DelayAwaiter Delay(const Object& owner, double seconds) { return Async::Delay(owner.Watch(), seconds); }

}  // namespace Engine
