#pragma once
// The kit's static analytics facade: initialises the social SDK and turns level events into one
// event name each ("Zelmaron Analytics_" + event + level number), sent as a progression event and
// a named event and written to the log.
#include <string_view>

namespace Code::Zelmaron::Analytics {

class ZelmaronAnalytics {
public:
    static constexpr std::string_view Sender = "Zelmaron Analytics_";
    static constexpr std::string_view LevelStarted = "LevelStarted_";
    static constexpr std::string_view LevelComplete = "LevelComplete_";
    static constexpr std::string_view LevelFailed = "LevelRestart_";

    static void Initialize();
    static void LogLevelStart(int index);
    static void LogLevelComplete(int index);
    static void LogLevelRestart(int index);

private:
    static void SocialInitCallback();
};

}  // namespace Code::Zelmaron::Analytics
