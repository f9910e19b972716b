/*
 * Wraps an end callback that runs at most once, whether the handle is disposed, destroyed or
 * assigned over; moving passes the callback on and leaves the source inactive.
 */
#pragma once
// A subscription handle: ends its subscription when disposed or released. Move-only.
#include <functional>
#include <utility>

namespace Engine::Rx {

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> dispose) : dispose_(std::move(dispose)) {}
    Subscription(Subscription&& other) noexcept : dispose_(std::exchange(other.dispose_, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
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
            // Emptied before the call, so a Dispose reached again from inside the callback finds
            // nothing to run.
            auto dispose = std::exchange(dispose_, nullptr);
            dispose();
        }
    }
    bool IsActive() const { return static_cast<bool>(dispose_); }

private:
    std::function<void()> dispose_;
};

}  // namespace Engine::Rx
