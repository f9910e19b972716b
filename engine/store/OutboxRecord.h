#pragma once
// One queued analytics record, as kept in the store's outbox table.
#include <string>

namespace Engine::Store {

struct OutboxRecord {
    std::string service;  // "social", "progression", "events"
    std::string kind;     // what was called, e.g. "init", "progression", "event"
    std::string status;   // empty when the call has none
    std::string name;     // empty when the call has none
    double time = 0;      // the host's clock when the record was written

    bool operator==(const OutboxRecord&) const = default;
};

}  // namespace Engine::Store
