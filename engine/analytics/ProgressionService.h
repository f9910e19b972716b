#pragma once
// Level progression reports (service "progression").
#include <string_view>

namespace Engine::Analytics {

class Outbox;

enum class ProgressionStatus { Start, Complete, Fail };

// "start", "complete", "fail": the status written in the outbox.
std::string_view StatusName(ProgressionStatus status);

class ProgressionService {
public:
    explicit ProgressionService(Outbox& outbox) : outbox_(outbox) {}

    void Initialize();  // records "init"
    // Records "progression" with the status and the progression's name.
    void AddProgressionEvent(ProgressionStatus status, std::string_view progression);

private:
    Outbox& outbox_;
};

}  // namespace Engine::Analytics
