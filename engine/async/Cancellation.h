#pragma once
// Cancellation sources and tokens. A token observes one source; a default token is never cancelled.
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/memory/BlockPool.h"

namespace Engine::Async {

// Ends a routine whose wait was cancelled.
class OperationCanceledError : public std::runtime_error {
public:
    OperationCanceledError() : std::runtime_error("the operation was canceled") {}
};

namespace detail {
struct CancelState {
    bool cancelled = false;
    std::vector<std::pair<int, std::function<void()>>> callbacks;
    int nextId = 0;
};
}  // namespace detail

class CancellationToken {
public:
    CancellationToken() = default;  // never cancelled
    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const { return state_ && state_->cancelled; }
    bool CanBeCanceled() const { return static_cast<bool>(state_); }

    // Runs `callback` once when the source is cancelled (at once if it already is). The returned
    // registration id can be passed to Unregister.
    int Register(std::function<void()> callback) const;
    void Unregister(int id) const;

private:
    friend class CancellationSource;
    explicit CancellationToken(std::shared_ptr<detail::CancelState> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::CancelState> state_;
};

class CancellationSource {
public:
    CancellationSource() : state_(Memory::BlockPool::MakeShared<detail::CancelState>()) {}

    CancellationToken Token() const { return CancellationToken(state_); }
    bool IsCancellationRequested() const { return state_->cancelled; }
    void Cancel();

private:
    std::shared_ptr<detail::CancelState> state_;
};

}  // namespace Engine::Async
