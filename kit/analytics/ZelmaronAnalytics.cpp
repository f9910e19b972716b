#include "kit/analytics/ZelmaronAnalytics.h"

#include "engine/analytics/Services.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"

namespace Code::Zelmaron::Analytics {

namespace {
using Engine::Analytics::ProgressionStatus;
using Engine::Analytics::Services;

// The services of the runtime on this thread, if any.
Services* Active() {
    Engine::Runtime* runtime = Engine::Runtime::Active();
    return runtime ? runtime->AnalyticsServices() : nullptr;
}

void Send(ProgressionStatus status, const std::string& name) {
    if (Services* services = Active()) {
        services->Progression().AddProgressionEvent(status, name);
        services->Events().ReportEvent(name);
    }
    Engine::Log::Info(name);
}
}  // namespace

std::string ZelmaronAnalytics::EventName(std::string_view event, int index) {
    return std::string(Sender) + std::string(event) + std::to_string(index);
}

void ZelmaronAnalytics::Initialize() {
    if (Services* services = Active()) {
        if (services->Social().IsInitialized()) {
            services->Social().ActivateApp();
        } else {
            services->Social().Init(&ZelmaronAnalytics::SocialInitCallback);
        }
    }
    Engine::Log::Info(std::string(Sender) + " Initialized.");
}

void ZelmaronAnalytics::SocialInitCallback() {
    Services* services = Active();
    if (services && services->Social().IsInitialized()) {
        services->Social().ActivateApp();
    } else {
        Engine::Log::Warning("Zelmaron Analytics: failed to initialize the social SDK");
    }
}

void ZelmaronAnalytics::LogLevelStart(int index) { Send(ProgressionStatus::Start, EventName(LevelStarted, index)); }
void ZelmaronAnalytics::LogLevelComplete(int index) { Send(ProgressionStatus::Complete, EventName(LevelComplete, index)); }
void ZelmaronAnalytics::LogLevelRestart(int index) { Send(ProgressionStatus::Fail, EventName(LevelFailed, index)); }

}  // namespace Code::Zelmaron::Analytics
