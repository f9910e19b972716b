/*
 * Level events pass through Send, which builds one name and hands it to the progression service,
 * the event service and the log. The services are looked up again through Active on every call, so
 * nothing is kept between calls, and without them only the log line remains.
 */
#include "kit/analytics/ZelmaronAnalytics.h"

#include <iterator>
#include <string>

#include <fmt/format.h>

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
    // Null has two sources: no active runtime, or a runtime that returns no services.
    return runtime ? runtime->AnalyticsServices() : nullptr;
}

// Sends the event's name ("Zelmaron Analytics_" + event + level number), made on the stack.
void Send(ProgressionStatus status, std::string_view event, int index) {
    // The 64 characters hold every name built here: level 3 started gives "Zelmaron
    // Analytics_LevelStarted_3", 33 characters.
    fmt::basic_memory_buffer<char, 64> text;
    fmt::format_to(std::back_inserter(text), "{}{}{}", ZelmaronAnalytics::Sender, event, index);
    // A view into the local buffer, valid only until Send returns.
    const std::string_view name(text.data(), text.size());
    if (Services* services = Active()) {
        services->Progression().AddProgressionEvent(status, name);
        services->Events().ReportEvent(name);
    }
    Engine::Log::Info(name);
}
}  // namespace

void ZelmaronAnalytics::Initialize() {
    if (Services* services = Active()) {
        if (services->Social().IsInitialized()) {
            services->Social().ActivateApp();
        } else {
            // Activation has to wait for initialization here, so the callback does it.
            services->Social().Init(&ZelmaronAnalytics::SocialInitCallback);
        }
    }
    Engine::Log::Info(std::string(Sender) + " Initialized.");
}

void ZelmaronAnalytics::SocialInitCallback() {
    Services* services = Active();
    // Being called back does not prove success, so the state is checked again.
    if (services && services->Social().IsInitialized()) {
        services->Social().ActivateApp();
    } else {
        Engine::Log::Warning("Zelmaron Analytics: failed to initialize the social SDK");
    }
}

void ZelmaronAnalytics::LogLevelStart(int index) { Send(ProgressionStatus::Start, LevelStarted, index); }
void ZelmaronAnalytics::LogLevelComplete(int index) { Send(ProgressionStatus::Complete, LevelComplete, index); }
// A restart counts as a failed attempt: level 4 is sent with status Fail and a name ending in
// "LevelRestart_4".
void ZelmaronAnalytics::LogLevelRestart(int index) { Send(ProgressionStatus::Fail, LevelFailed, index); }

}  // namespace Code::Zelmaron::Analytics
