/*
 * Starts one coroutine per delayed call and returns without waiting for it. The overloads differ
 * in what can end the wait early: a token, an owner's watch, or neither. A callback meant to run
 * first is called directly, before the coroutine starts.
 */
#include "kit/time/Timer.h"

#include "engine/async/Task.h"
#include "engine/async/Wait.h"
#include "engine/core/Object.h"

namespace Zelmaron::Misc::Runtime {

namespace {
// Parameters are taken by value so that they live in the coroutine's frame after the caller has
// returned.
Engine::Async::Task Wait(double time, Timer::Callback callback, Engine::Async::AnchorWatch owner,
                         Engine::Async::CancellationToken token) {
    try {
        co_await Engine::Async::Delay(std::move(owner), time, std::move(token));
    } catch (const Engine::Async::OperationCanceledError&) {
        co_return;  // cancellation is not an error here
    }
    // Outside the try, so a cancellation error thrown by the callback itself is not swallowed
    // here.
    if (callback) callback();
}
}  // namespace

void Timer::RunAfter(double time, Callback callback) { Wait(time, std::move(callback), nullptr, {}); }

void Timer::RunAfter(double time, Callback callback, Engine::Async::CancellationToken token) {
    Wait(time, std::move(callback), nullptr, std::move(token));
}

void Timer::RunAfter(double time, Callback callback, const Engine::Object& owner) {
    Wait(time, std::move(callback), owner.Watch(), {});
}

void Timer::RunBeforeAndAfter(double time, Callback before, Callback after) {
    RunBeforeAndAfter(time, std::move(before), std::move(after), Engine::Async::CancellationToken{});
}

void Timer::RunBeforeAndAfter(double time, Callback before, Callback after, Engine::Async::CancellationToken token) {
    // If `before` throws, no wait is started and `after` is not called.
    if (before) before();
    Wait(time, std::move(after), nullptr, std::move(token));
}

void Timer::RunBeforeAndAfter(double time, Callback before, Callback after, const Engine::Object& owner) {
    if (before) before();
    Wait(time, std::move(after), owner.Watch(), {});
}

}  // namespace Zelmaron::Misc::Runtime
