#pragma once
// A frame-stepped routine: each MoveNext runs it to its next `co_yield` (one step per frame when a
// runner advances it). Its current item is the last yielded value. Resetting is not supported.
#include <exception>
#include <stdexcept>
#include <utility>
#include <variant>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/async/Coroutine.h"

namespace Engine::Async {

using RoutineItem = std::variant<std::monostate, int, float, glm::vec3, glm::vec4>;

class Routine {
public:
    struct promise_type {
        RoutineItem current;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Coro::coroutine_handle<promise_type>::from_promise(*this)); }
        Coro::suspend_always initial_suspend() noexcept { return {}; }
        Coro::suspend_always final_suspend() noexcept { return {}; }
        template <class V>
        Coro::suspend_always yield_value(V&& value) {
            current = RoutineItem(std::forward<V>(value));
            return {};
        }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Runs one step; false once the routine has finished. An error inside it is rethrown here.
    bool MoveNext() {
        if (!handle_ || handle_.done()) return false;
        handle_.resume();
        if (handle_.promise().error) std::rethrow_exception(std::exchange(handle_.promise().error, nullptr));
        return !handle_.done();
    }
    const RoutineItem& Current() const { return handle_.promise().current; }
    [[noreturn]] void Reset() { throw std::logic_error("a routine cannot be reset to its beginning"); }
    bool Done() const { return !handle_ || handle_.done(); }

private:
    explicit Routine(Coro::coroutine_handle<promise_type> handle) : handle_(handle) {}
    Coro::coroutine_handle<promise_type> handle_;
};

}  // namespace Engine::Async
