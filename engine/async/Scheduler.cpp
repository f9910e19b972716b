#include "engine/async/Scheduler.h"

namespace Engine::Async {

namespace {
thread_local Scheduler* current = nullptr;
}

Scheduler* Scheduler::Current() { return current; }
void Scheduler::SetCurrent(Scheduler* scheduler) { current = scheduler; }

Scheduler::~Scheduler() {
    if (current == this) current = nullptr;
    for (auto& w : waits_) w.handle.destroy();
    for (auto& w : incoming_) w.handle.destroy();
}

Scheduler::Scheduler() {
    // Room for a run's usual waits at once: a wait begun in play allocates nothing (its routine's
    // frame is the routine's own).
    constexpr std::size_t kWaits = 64;
    waits_.reserve(kWaits);
    incoming_.reserve(kWaits);
}

void Scheduler::AddDelay(Coro::coroutine_handle<> handle, double seconds, AnchorWatch owner, CancellationToken token,
                         bool* cancelled) {
    Wait wait{handle, seconds, 0.0, false, std::move(owner), std::move(token), cancelled};
    (advancing_ ? incoming_ : waits_).push_back(std::move(wait));
}

void Scheduler::AddNextFrame(Coro::coroutine_handle<> handle, AnchorWatch owner, CancellationToken token, bool* cancelled) {
    Wait wait{handle, 0.0, 0.0, true, std::move(owner), std::move(token), cancelled};
    // A next-frame wait made before the scheduler runs this frame still waits for the next frame.
    incoming_.push_back(std::move(wait));
}

void Scheduler::Post(std::function<void()> action) { posted_.push_back(std::move(action)); }

void Scheduler::Advance(double dt) {
    advancing_ = true;
    running_.swap(posted_);
    for (auto& action : running_) action();
    running_.clear();

    std::size_t kept = 0;
    for (std::size_t i = 0; i < waits_.size(); ++i) {
        Wait& w = waits_[i];
        bool resume = false;
        if (w.owner && !w.owner->alive) {
            // Destroying the frame may end more routines (an awaiting one) but adds no waits here.
            Coro::coroutine_handle<> handle = w.handle;
            w.handle = {};
            handle.destroy();
            continue;
        }
        if (w.token.IsCancellationRequested()) {
            if (w.cancelled) *w.cancelled = true;
            resume = true;
        } else if (w.nextFrame) {
            resume = true;
        } else {
            w.elapsed += dt;
            resume = w.elapsed >= w.duration;
        }
        if (resume) {
            // Resuming may add waits; they go to incoming_, so waits_ is not reallocated here.
            Coro::coroutine_handle<> handle = w.handle;
            w.handle = {};
            handle.resume();
        } else {
            if (kept != i) waits_[kept] = std::move(waits_[i]);
            ++kept;
        }
    }
    waits_.erase(waits_.begin() + static_cast<std::ptrdiff_t>(kept), waits_.end());
    for (auto& w : incoming_) waits_.push_back(std::move(w));
    incoming_.clear();
    advancing_ = false;
}

}  // namespace Engine::Async
