/*
 * Holds a callable that runs at most once and moves between handles, leaving the source empty.
 */
#pragma once
// A subscription handle: ends its subscription when disposed or released. Move-only.
#include <utility>

#include "engine/memory/Function.h"

namespace Engine::Rx {

class Subscription {
public:
    using Disposer = Memory::UniqueFunction<void()>;

    Subscription() = default;
    explicit Subscription(Disposer dispose) : dispose_(std::move(dispose)) {}
    Subscription(Subscription&& other) noexcept : dispose_(std::exchange(other.dispose_, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        // Assigning over a live handle ends its subscription first; without this check,
        // self-assignment would end the one being kept.
        if (this != &other) {
            Dispose();
            dispose_ = std::exchange(other.dispose_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Dispose(); }

    void Dispose() {
        if (dispose_) {
            // Emptied before the call, so a disposer that reaches this handle again, or a later
            // Dispose, finds nothing to run.
            auto dispose = std::exchange(dispose_, nullptr);
            dispose();
        }
    }
    bool IsActive() const { return static_cast<bool>(dispose_); }

private:
    Disposer dispose_;
};

}  // namespace Engine::Rx
