/*
 * Init only queues a callback; Pump later settles each request by the availability at that moment,
 * not at the time of Init. A Pump called from inside a callback returns at once, so running_ is
 * not changed while it is iterated. A std::exception from one callback is logged and the rest
 * still run.
 */
#include "engine/analytics/SocialSdk.h"

#include <exception>

#include "engine/analytics/Outbox.h"
#include "engine/log/Log.h"

namespace Engine::Analytics {

void SocialSdk::Init(std::function<void()> onComplete) {
    outbox_.Write("social", "init", "start", "");
    pending_.push_back(std::move(onComplete));
}

void SocialSdk::ActivateApp() { outbox_.Write("social", "activate", "", ""); }

void SocialSdk::Pump() {
    if (pumping_ || pending_.empty()) return;
    pumping_ = true;
    // Callbacks that call Init again are queued for the next pump.
    running_.swap(pending_);
    for (auto& callback : running_) {
        initialized_ = available_;
        outbox_.Write("social", "init", available_ ? "complete" : "failed", "");
        if (!callback) continue;
        try {
            callback();
        } catch (const std::exception& error) {
            Log::Errorf("analytics: social init callback failed: {}", error.what());
        }
    }
    running_.clear();
    pumping_ = false;
}

}  // namespace Engine::Analytics
