#pragma once
// Plays a level by itself: the run is split at the level's choice points (what its pieces sketch
// as a choice: gates, obstacles, loose threads, coins, rope zones; near each other taken together),
// and before each the bot picks a lane. It searches the lanes with a beam over deterministic
// re-simulations from the start, run side by side, each prefix scored by whether the hero is alive
// and the threads it holds when the next choice comes, and the full runs by the finish gates
// opened and the threads left. The steering of its best run is returned as a tape that
// `skein sim --input` replays exactly. Aimed at a loss, it looks for the run that loses (holding
// few threads, but not none: an empty stack crosses a gap unharmed).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/RunProbe.h"
#include "engine/input/Tape.h"

namespace App {

enum class BotGoal { Win, Lose };

struct BotOptions {
    BotGoal goal = BotGoal::Win;
    std::filesystem::path assets;
    int scene = 1;
    std::vector<float> lanes{-1.25f, 0.0f, 1.25f};  // the hero's slide x of each lane
    int beam = 3;                                     // prefixes kept after each choice
    double maxSeconds = 90.0;                         // of simulated time per run
    int threads = 0;                                  // runs side by side (0: one per core)
};

struct BotRun {
    std::vector<int> lanes;  // the lane picked at each choice point
    RunResult result = RunResult::None;  // None: still running at maxSeconds
    std::string finishGate;              // the gate that ended a won run
    int finishGatesOpened = 0;
    int threads = 0;                     // at the end of the run
    float z = 0.0f;                      // how far the hero got
    double score = 0.0;
    Engine::Input::Tape tape;
};

struct BotReport {
    std::vector<float> choicePoints;  // z where each choice begins
    int runsSimulated = 0;
    std::optional<BotRun> best;       // the best run that reached the goal, if any
    BotRun bestTried;                 // the best run of all, won or not
};

// The level's choice points: the z of each piece that sketches one, those closer together than
// a few units taken as one (the level already loaded in `runtime`).
std::vector<float> ChoicePoints(Engine::Runtime& runtime);

// Throws std::runtime_error when the scene cannot be loaded or has no hero.
BotReport PlayLevel(const BotOptions& options);

}  // namespace App
