/*
 * Turns progression calls into outbox records, leaving the status and name empty for the init
 * record.
 */
#include "engine/analytics/ProgressionService.h"

#include "engine/analytics/Outbox.h"

namespace Engine::Analytics {

std::string_view StatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start: return "start";
        case ProgressionStatus::Complete: return "complete";
        case ProgressionStatus::Fail: return "fail";
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer.
    return "fail";
}

void ProgressionService::Initialize() { outbox_.Write("progression", "init", "", ""); }

void ProgressionService::AddProgressionEvent(ProgressionStatus status, std::string_view progression) {
    outbox_.Write("progression", "progression", StatusName(status), progression);
}

}  // namespace Engine::Analytics
