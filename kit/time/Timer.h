#pragma once
// Fire-and-forget delayed callbacks in scaled game time, counted at the frame update; the only
// timer the gameplay code uses. A cancelled wait calls nothing and reports nothing.
#include <functional>

#include "engine/async/Cancellation.h"

namespace Zelmaron::Misc::Runtime {

class Timer {
public:
    using Callback = std::function<void()>;

    static void RunAfter(double time, Callback callback);
    static void RunAfter(double time, Callback callback, Engine::Async::CancellationToken token);
    // Calls `before` at once (even when the token is already cancelled), then `after` unless cancelled.
    static void RunBeforeAndAfter(double time, Callback before, Callback after);
    static void RunBeforeAndAfter(double time, Callback before, Callback after, Engine::Async::CancellationToken token);
};

}  // namespace Zelmaron::Misc::Runtime
