#pragma once
// Named design events (service "events").
#include <string_view>

namespace Engine::Analytics {

class Outbox;

class EventService {
public:
    explicit EventService(Outbox& outbox) : outbox_(outbox) {}

    void ReportEvent(std::string_view name);  // records "event" with the name

private:
    Outbox& outbox_;
};

}  // namespace Engine::Analytics
