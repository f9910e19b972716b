#pragma once
// Frame-driven waits: delays in scaled time and next-frame waits, advanced once per frame at the
// update step. Waits made before the scheduler runs in a frame take part in that frame; waits
// made while it runs start with the next frame. A wait bound to an owner ends its routine quietly
// (the routine's frame is destroyed, nothing after the wait runs) once the owner has gone. No
// allocation per frame once warmed up.
#include <functional>
#include <vector>

#include "engine/async/Anchor.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Coroutine.h"

namespace Engine::Async {

class Scheduler {
public:
    Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();  // destroys the frames of routines still waiting

    // The scheduler the awaitables of this thread register with (set by the runtime).
    static Scheduler* Current();
    static void SetCurrent(Scheduler* scheduler);

    // `cancelled` is set before the handle resumes when the token was cancelled first; a null
    // `owner` binds the wait to nothing.
    void AddDelay(Coro::coroutine_handle<> handle, double seconds, AnchorWatch owner, CancellationToken token, bool* cancelled);
    void AddNextFrame(Coro::coroutine_handle<> handle, AnchorWatch owner, CancellationToken token, bool* cancelled);
    // Runs `action` at the next Advance (before waits are checked).
    void Post(std::function<void()> action);

    void Advance(double scaledDeltaTime);
    std::size_t PendingCount() const { return waits_.size() + incoming_.size(); }

private:
    struct Wait {
        Coro::coroutine_handle<> handle;
        double duration;
        double elapsed;
        bool nextFrame;
        AnchorWatch owner;
        CancellationToken token;
        bool* cancelled;
    };
    std::vector<Wait> waits_;
    std::vector<Wait> incoming_;
    std::vector<std::function<void()>> posted_;
    std::vector<std::function<void()>> running_;
    bool advancing_ = false;
};

}  // namespace Engine::Async
