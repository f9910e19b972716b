#pragma once
// Fire-and-forget delayed callbacks in scaled game time, counted at the frame update: a thin
// wrapper over the runtime's one wait. A cancelled wait calls nothing and reports nothing; a wait
// bound to an owner calls nothing once the owner has been destroyed.
#include "engine/async/Cancellation.h"
#include "engine/memory/Function.h"

namespace Engine {
class Object;
}

namespace Zelmaron::Misc::Runtime {

class Timer {
public:
    using Callback = Engine::Memory::UniqueFunction<void()>;

    static void RunAfter(double time, Callback callback);
    static void RunAfter(double time, Callback callback, Engine::Async::CancellationToken token);
    static void RunAfter(double time, Callback callback, const Engine::Object& owner);
    // Calls `before` at once (even when the token is already cancelled), then `after` unless cancelled.
    static void RunBeforeAndAfter(double time, Callback before, Callback after);
    static void RunBeforeAndAfter(double time, Callback before, Callback after, Engine::Async::CancellationToken token);
    static void RunBeforeAndAfter(double time, Callback before, Callback after, const Engine::Object& owner);
};

}  // namespace Zelmaron::Misc::Runtime
