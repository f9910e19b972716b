#pragma once
// The three analytics services, all writing to one outbox. One instance per host; the host hands
// it to its runtime (RuntimeConfig::analytics), where the kit's static facade finds it, and pumps
// it once per frame.
#include <functional>

#include "engine/analytics/EventService.h"
#include "engine/analytics/Outbox.h"
#include "engine/analytics/ProgressionService.h"
#include "engine/analytics/SocialSdk.h"

namespace Engine::Store {
class KeyValueStore;
}

namespace Engine::Analytics {

class Services {
public:
    using Clock = std::function<double()>;  // the time written in each record

    // `store` may be null: records are then dropped. It must outlive the services.
    Services(Store::KeyValueStore* store, Clock clock);
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    SocialSdk& Social() { return social_; }
    ProgressionService& Progression() { return progression_; }
    EventService& Events() { return events_; }

    // Runs the SDK callbacks that became due (once per frame).
    void Pump() { social_.Pump(); }

private:
    Outbox outbox_;
    SocialSdk social_;
    ProgressionService progression_;
    EventService events_;
};

}  // namespace Engine::Analytics
