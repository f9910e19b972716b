// The shipped levels make a game of choices for new players, measured by the game's own survey:
// random win shares falling from about 90 % to about 30 % and never rising by more than 10
// points from a level to the next, no level after the first won by a run that needs no skill
// (straight on, or held in one lane), and random wins spread over at least three finish gates.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/LevelSurvey.h"
#include "engine/log/Log.h"

namespace {

// The whole table of what the levels must show.
constexpr double kFirstAtLeast = 0.80;  // level 1's random win share
constexpr double kLastAtMost = 0.40;    // level 10's
constexpr double kLastAtLeast = 0.20;
constexpr double kMostRise = 0.10;      // from one level to the next
constexpr int kLeastGatesReached = 3;   // distinct finish gates that random wins stop at
constexpr int kRandomRuns = 40;

int LevelCount() {
    std::ifstream in(std::filesystem::path(SKEIN_SOURCE_DIR) / "assets/build.json");
    return nlohmann::json::parse(in).at("levels").get<int>();
}

TEST(Survey, TheLevelsRiseInDifficultyAndEveryOneIsAChoice) {
    Engine::Log::SetConsole(true, Engine::Log::Level::Error);
    std::vector<App::SurveyReport> reports;
    for (int level = 1; level <= LevelCount(); ++level) {
        App::SurveyOptions options;
        options.assets = std::filesystem::path(SKEIN_SOURCE_DIR) / "assets";
        options.scene = level;
        options.runs = kRandomRuns;
        options.botBeam = 0;
        reports.push_back(App::SurveyLevel(options));
    }
    std::ostringstream table;
    for (const App::SurveyReport& r : reports) table << r.ToJson().dump() << "\n";
    SCOPED_TRACE("the survey:\n" + table.str());

    ASSERT_EQ(reports.size(), 10u);
    EXPECT_GE(reports.front().WinShare(), kFirstAtLeast);
    EXPECT_LE(reports.back().WinShare(), kLastAtMost);
    EXPECT_GE(reports.back().WinShare(), kLastAtLeast);
    for (std::size_t i = 0; i < reports.size(); ++i) {
        const App::SurveyReport& r = reports[i];
        const std::string level = fmt::format("level {}", r.scene);
        if (i > 0) {
            EXPECT_LE(r.WinShare(), reports[i - 1].WinShare() + kMostRise + 1e-9) << level;
            for (const auto& [name, run] : {std::pair{"straight", &r.straight}, {"left", &r.left}, {"right", &r.right}}) {
                EXPECT_NE(run->result, App::RunResult::Win) << level << ": won by the " << name << " run";
            }
        }
        const std::vector<int> gates = r.GatesOpened();
        EXPECT_GE(std::count_if(gates.begin(), gates.end(), [](int n) { return n > 0; }), kLeastGatesReached) << level;
    }
}

}  // namespace
