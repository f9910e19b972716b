/*
 * Tokens and their source share one state, which holds the cancelled flag and the registered
 * callbacks.
 */
#include "engine/async/Cancellation.h"

namespace Engine::Async {

int CancellationToken::Register(std::function<void()> callback) const {
    if (!state_) return -1;
    if (state_->cancelled) {
        callback();
        return -1;
    }
    const int id = state_->nextId++;
    state_->callbacks.emplace_back(id, std::move(callback));
    return id;
}

void CancellationToken::Unregister(int id) const {
    if (!state_ || id < 0) return;
    std::erase_if(state_->callbacks, [id](const auto& entry) { return entry.first == id; });
}

void CancellationSource::Cancel() {
    if (state_->cancelled) return;
    // Set before the callbacks run, so a nested Cancel returns at once and a nested Register calls
    // back immediately instead of queuing.
    state_->cancelled = true;
    auto callbacks = std::move(state_->callbacks);
    state_->callbacks.clear();
    auto keepAlive = state_;
    for (auto& [id, callback] : callbacks) callback();
}

}  // namespace Engine::Async
