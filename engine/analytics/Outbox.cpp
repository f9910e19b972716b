/*
 * Passes analytics records on to a key-value store; without a store they are dropped silently.
 */
#include "engine/analytics/Outbox.h"

#include <string>

#include "engine/store/KeyValueStore.h"

namespace Engine::Analytics {

void Outbox::Write(std::string_view service, std::string_view kind, std::string_view status, std::string_view name) {
    if (store_ == nullptr) return;
    // Without a clock the time is 0.0.
    store_->AppendOutbox(service, kind, status, name, clock_ ? clock_() : 0.0);
}

}  // namespace Engine::Analytics
