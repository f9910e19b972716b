/*
 * Runs callbacks after a delay by starting the coroutine Wait and dropping its task, so callers
 * cannot await the end and can stop it only through a token.
 */
#include "kit/time/Timer.h"

#include "engine/async/Task.h"
#include "engine/async/Wait.h"

namespace Zelmaron::Misc::Runtime {

namespace {
// Takes its parameters by value, since they must outlive the call that started the wait.
Engine::Async::Task Wait(double time, Timer::Callback callback, Engine::Async::CancellationToken token) {
    try {
        co_await Engine::Async::Delay(time, token);
    } catch (const Engine::Async::OperationCanceledError&) {
        co_return;  // cancellation is not an error here
    }
    if (callback) callback();
}
}  // namespace

void Timer::RunAfter(double time, Callback callback) { RunAfter(time, std::move(callback), {}); }

void Timer::RunAfter(double time, Callback callback, Engine::Async::CancellationToken token) {
    Wait(time, std::move(callback), std::move(token));
}

void Timer::RunBeforeAndAfter(double time, Callback before, Callback after) {
    RunBeforeAndAfter(time, std::move(before), std::move(after), {});
}

void Timer::RunBeforeAndAfter(double time, Callback before, Callback after, Engine::Async::CancellationToken token) {
    // Runs inside the caller's own call, so if it throws, the wait is not started.
    if (before) before();
    Wait(time, std::move(after), std::move(token));
}

}  // namespace Zelmaron::Misc::Runtime
