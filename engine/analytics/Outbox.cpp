#include "engine/analytics/Outbox.h"

#include <exception>
#include <string>

#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"

namespace Engine::Analytics {

void Outbox::Write(std::string_view service, std::string_view kind, std::string_view status, std::string_view name) {
    if (store_ == nullptr) return;
    Store::OutboxRecord record{std::string(service), std::string(kind), std::string(status), std::string(name),
                               clock_ ? clock_() : 0.0};
    try {
        store_->AppendOutbox(record);
    } catch (const std::exception& error) {
        Log::Warningf("analytics: record {}/{} dropped: {}", service, kind, error.what());
    }
}

}  // namespace Engine::Analytics
