#pragma once
// A routine another routine can wait for: it runs synchronously until its first wait, like Task,
// and `co_await`ing it resumes the waiter when it ends (at once when it already has), rethrowing
// its error. An error nobody waited for goes to the error log. When the scheduler destroys a
// waiting routine at shutdown, the routine that waits for it is destroyed with it.
#include <exception>
#include <memory>
#include <utility>

#include "engine/async/Coroutine.h"
#include "engine/async/Task.h"

namespace Engine::Async {

class AwaitableTask {
    struct State {
        bool done = false;
        bool observed = false;
        std::exception_ptr error;
        Coro::coroutine_handle<> waiter;
        ~State() {
            if (error && !observed) ReportRoutineError(error);
        }
    };

public:
    struct promise_type {
        std::shared_ptr<State> state = std::make_shared<State>();

        ~promise_type() {
            // Destroyed before its end (the scheduler's shutdown): its waiter can never resume.
            if (!state->done && state->waiter) std::exchange(state->waiter, {}).destroy();
        }
        AwaitableTask get_return_object() noexcept { return AwaitableTask(state); }
        Coro::suspend_never initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct Final {
                bool await_ready() const noexcept { return false; }
                void await_suspend(Coro::coroutine_handle<promise_type> self) const noexcept {
                    const std::shared_ptr<State> state = self.promise().state;
                    state->done = true;
                    const Coro::coroutine_handle<> waiter = std::exchange(state->waiter, {});
                    self.destroy();
                    if (waiter) waiter.resume();
                }
                void await_resume() const noexcept {}
            };
            return Final{};
        }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { state->error = std::current_exception(); }
    };

    // A task that has already ended, for implementations that have nothing to wait for.
    static AwaitableTask Completed() {
        auto state = std::make_shared<State>();
        state->done = true;
        return AwaitableTask(std::move(state));
    }

    bool IsCompleted() const { return state_->done; }

    auto operator co_await() const noexcept {
        struct Awaiter {
            std::shared_ptr<State> state;
            Coro::coroutine_handle<> self;

            ~Awaiter() {
                // The waiting routine went away first: the task must not resume it.
                if (self && state->waiter == self) state->waiter = {};
            }
            bool await_ready() const noexcept { return state->done; }
            void await_suspend(Coro::coroutine_handle<> handle) noexcept {
                self = handle;
                state->waiter = handle;
            }
            void await_resume() const {
                state->observed = true;
                if (state->error) std::rethrow_exception(state->error);
            }
        };
        return Awaiter{state_, {}};
    }

private:
    explicit AwaitableTask(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

}  // namespace Engine::Async
