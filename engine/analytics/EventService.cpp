/*
 * Passes each reported event name on to the outbox as one write.
 */
#include "engine/analytics/EventService.h"

#include "engine/analytics/Outbox.h"

namespace Engine::Analytics {

void EventService::ReportEvent(std::string_view name) { outbox_.Write("events", "event", "", name); }

}  // namespace Engine::Analytics
