#pragma once
// A fire-and-forget routine: runs synchronously until its first wait, then continues from the
// frame loop; its frame comes from the block pool. An error escaping it ends it and goes to the
// error log — never a crash.
#include <exception>

#include "engine/async/Coroutine.h"
#include "engine/memory/BlockPool.h"

namespace Engine::Async {

void ReportRoutineError(std::exception_ptr error);

struct Task {
    struct promise_type : Memory::BlockPool::Allocated {
        Task get_return_object() noexcept { return {}; }
        Coro::suspend_never initial_suspend() noexcept { return {}; }
        Coro::suspend_never final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { ReportRoutineError(std::current_exception()); }
    };
};

}  // namespace Engine::Async
