#pragma once
// Awaitables of routines: frame-driven delays in scaled time, the next frame, and the first value
// of a stream. A cancelled wait ends its routine with OperationCanceledError; a wait bound to an
// owner (Engine::Delay(owner, s) of the object model) ends it quietly once the owner has gone.
#include <memory>
#include <optional>

#include "engine/async/Cancellation.h"
#include "engine/async/Coroutine.h"
#include "engine/async/Scheduler.h"
#include "engine/rx/Observable.h"

namespace Engine::Async {

class DelayAwaiter {
public:
    DelayAwaiter(double seconds, AnchorWatch owner, CancellationToken token, bool nextFrame)
        : seconds_(seconds), owner_(std::move(owner)), token_(std::move(token)), nextFrame_(nextFrame) {}
    bool await_ready() const noexcept { return token_.IsCancellationRequested(); }
    void await_suspend(Coro::coroutine_handle<> handle) {
        Scheduler* scheduler = Scheduler::Current();
        if (nextFrame_) {
            scheduler->AddNextFrame(handle, owner_, token_, &cancelled_);
        } else {
            scheduler->AddDelay(handle, seconds_, owner_, token_, &cancelled_);
        }
    }
    void await_resume() const {
        if (cancelled_ || token_.IsCancellationRequested()) throw OperationCanceledError();
    }

private:
    double seconds_;
    AnchorWatch owner_;
    CancellationToken token_;
    bool nextFrame_;
    bool cancelled_ = false;
};

// Waits `seconds` of scaled game time, counted at the update step of each frame.
inline DelayAwaiter Delay(double seconds, CancellationToken token = {}) {
    return DelayAwaiter(seconds, nullptr, std::move(token), false);
}
// The same bound to an owner: the routine ends there, quietly, if the owner goes first.
inline DelayAwaiter Delay(AnchorWatch owner, double seconds, CancellationToken token = {}) {
    return DelayAwaiter(seconds, std::move(owner), std::move(token), false);
}
// Waits until the update step of the next frame.
inline DelayAwaiter NextFrame(CancellationToken token = {}) { return DelayAwaiter(0, nullptr, std::move(token), true); }

// Waits for the first value of a stream and returns it; resumes inside the delivery of that value.
template <class T>
class FirstValueAwaiter {
public:
    FirstValueAwaiter(Rx::Observable<T> source, CancellationToken token)
        : source_(std::move(source)), token_(std::move(token)), state_(std::make_shared<State>()) {}

    bool await_ready() const noexcept { return token_.IsCancellationRequested(); }
    bool await_suspend(Coro::coroutine_handle<> handle) {
        state_->handle = handle;
        subscription_ = source_.First().Subscribe([state = state_](const T& value) {
            if (state->done) return;
            state->done = true;
            state->value = value;
            if (state->suspended) state->handle.resume();
        });
        if (state_->done) return false;  // delivered while subscribing
        state_->suspended = true;
        registration_ = token_.Register([state = state_] {
            Scheduler::Current()->Post([state] {
                if (state->done) return;
                state->done = true;
                state->cancelled = true;
                state->handle.resume();
            });
        });
        return true;
    }
    T await_resume() {
        token_.Unregister(registration_);
        subscription_.Dispose();
        if (!state_->value) throw OperationCanceledError();
        return std::move(*state_->value);
    }

private:
    struct State {
        Coro::coroutine_handle<> handle;
        std::optional<T> value;
        bool done = false;
        bool suspended = false;
        bool cancelled = false;
    };
    Rx::Observable<T> source_;
    CancellationToken token_;
    std::shared_ptr<State> state_;
    Rx::Subscription subscription_;
    int registration_ = -1;
};

template <class T>
FirstValueAwaiter<T> FirstValue(Rx::Observable<T> source, CancellationToken token = {}) {
    return FirstValueAwaiter<T>(std::move(source), std::move(token));
}

}  // namespace Engine::Async
