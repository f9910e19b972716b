#pragma once
// The social SDK (service "social"). Init completes asynchronously: its callback runs at the next
// Services::Pump(), as a real SDK calls back on a later frame.
#include <functional>
#include <vector>

namespace Engine::Analytics {

class Outbox;

class SocialSdk {
public:
    explicit SocialSdk(Outbox& outbox) : outbox_(outbox) {}

    bool IsInitialized() const { return initialized_; }
    // Records ("init", "start") now and ("init", "complete" or "failed") when it completes.
    void Init(std::function<void()> onComplete);
    void ActivateApp();  // records "activate"
    // While unavailable, an Init still completes (its callback runs) but leaves the SDK uninitialized.
    void SetAvailable(bool available) { available_ = available; }

private:
    friend class Services;
    void Pump();

    Outbox& outbox_;
    bool initialized_ = false;
    bool available_ = true;
    bool pumping_ = false;
    std::vector<std::function<void()>> pending_;
    std::vector<std::function<void()>> running_;  // kept to reuse its capacity
};

}  // namespace Engine::Analytics
