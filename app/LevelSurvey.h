#pragma once
// How a level plays for new players, measured: K runs steered at random (a lane change every 1 to 3
// seconds, from a generator seeded by the run's number, so every survey is the same), the three
// runs a player needs no skill for (straight on, held in the left lane, held in the right lane)
// and the bot's best run. For each lost run, what it died on (a gap or a rope) and what drained
// its stack since it last gained (the gap's own thread pieces, a minus gate, an obstacle, a
// station, the rope's payments), found by where the hero was when its count fell.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/LevelBot.h"
#include "app/RunProbe.h"

namespace App {

struct SurveyOptions {
    std::filesystem::path assets;
    int scene = 1;
    int runs = 40;         // steered at random
    int botBeam = 3;       // 0: no bot run
    int threads = 0;       // runs side by side (0: one per core)
};

struct SurveyRun {
    RunResult result = RunResult::None;
    int gatesOpened = 0;
    int stars = 0;
    float z = 0.0f;
    std::string diedOn;     // of a loss: "gap" or "rope"
    std::string drainedBy;  // of a loss
};

struct SurveyReport {
    int scene = 0;
    int finishGates = 0;  // that can open
    std::vector<SurveyRun> random;
    SurveyRun straight, left, right;
    std::optional<BotRun> bot;  // the bot's best win
    double seconds = 0.0;

    double WinShare() const;
    // Wins by the finish gates they opened, 0 to finishGates.
    std::vector<int> GatesOpened() const;
    // One JSON line's worth.
    nlohmann::json ToJson() const;
};

// Throws std::runtime_error when the scene cannot be loaded or has no hero.
SurveyReport SurveyLevel(const SurveyOptions& options);

}  // namespace App
