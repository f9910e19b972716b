/*
 * Searches for the lanes to take with a beam: each round extends the kept prefixes by every lane,
 * simulates each candidate in a LevelRun of its own, scores it and keeps the best ones still
 * running. The runs of a round share only read-only input and write to separate slots, so they can
 * go side by side. Sorting and picking wait until the whole round is done.
 */
#include "app/LevelBot.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "app/GameTypes.h"
#include "app/LevelMap.h"
#include "app/LevelRun.h"
#include "app/ParallelRuns.h"

namespace App {

namespace {

constexpr float kChoiceLead = 6.0f;  // a lane is taken this far before its choice point
constexpr float kClusterGap = 4.0f;  // choice points closer than this are one choice

LevelRunOptions RunOptions(const BotOptions& options) {
    LevelRunOptions run;
    run.assets = options.assets;
    run.scene = options.scene;
    run.maxSeconds = options.maxSeconds;
    return run;
}

// One candidate: the lane of each choice point in turn (the last one held to the end), run until
// the hero is at `stopZ` or the run ends.
BotRun Simulate(const BotOptions& options, const std::vector<float>& points, const std::vector<int>& lanes, float stopZ) {
    LevelRun level(RunOptions(options));
    level.RunUntil(
        [&](double, float z) {
            // Counted anew at each call, so the script keeps no state between frames. With points
            // 20, 40 and 60 and three lanes, z 35 gives choice 1: 35 has reached 40 - 6 but not 60
            // - 6.
            std::size_t choice = 0;
            while (choice + 1 < lanes.size() && choice + 1 < points.size() && z >= points[choice + 1] - kChoiceLead) ++choice;
            return SteeringTarget{!lanes.empty(), lanes.empty() ? 0.0f : options.lanes[static_cast<std::size_t>(lanes[choice])]};
        },
        stopZ);
    RunProbe& probe = level.Probe();
    BotRun run;
    run.lanes = lanes;
    run.result = probe.Result();
    run.z = probe.HeroZ();
    run.threads = probe.Threads();
    run.finishGatesOpened = probe.FinishGatesOpened();
    run.finishGate = probe.FinishGate();
    run.tape = level.Tape();
    return run;
}

// Higher is better, and a run that ended is set about a million away from those still going. For a
// win, gates outweigh threads: 3 gates and 40 threads give 1003040. For a loss, the earlier one
// scores higher.
double Score(BotGoal goal, const BotRun& run, bool finished) {
    if (goal == BotGoal::Lose) {
        if (run.result == RunResult::Lose) return 1e6 - run.z;
        if (run.result == RunResult::Win) return -1e6;
        // Fewer threads score higher, but an empty stack counts as 50: at z 100, 3 threads give
        // -2.9 and none gives -49.9.
        return -(run.threads == 0 ? 50.0 : run.threads) + run.z * 1e-3;
    }
    if (run.result == RunResult::Lose) return -1e6 + run.z;
    if (!finished) return run.threads + run.z * 1e-3;
    if (run.result == RunResult::Win) return 1e6 + run.finishGatesOpened * 1e3 + run.threads;
    return run.z;
}

}  // namespace

std::vector<float> ChoicePoints(Engine::Runtime& runtime) {
    const std::vector<float> zs = SketchTrack(runtime).choices;  // sorted
    std::vector<float> points;
    for (float z : zs) {
        if (z <= 0.0f) continue;
        // Measured from the last point kept, not the last one seen: 10, 13 and 15 give 10 and 15.
        if (points.empty() || z - points.back() > kClusterGap) points.push_back(z);
    }
    return points;
}

BotReport PlayLevel(const BotOptions& options) {
    if (options.lanes.empty() || options.beam < 1) throw std::invalid_argument("the bot needs lanes and a beam of at least 1");
    GameTypes();  // registered once, before runs start on their threads
    BotReport report;
    {
        LevelRun probe(RunOptions(options));
        report.choicePoints = ChoicePoints(probe.Runtime());
    }
    const auto& points = report.choicePoints;
    const int laneCount = static_cast<int>(options.lanes.size());
    const RunResult wanted = options.goal == BotGoal::Win ? RunResult::Win : RunResult::Lose;
    std::vector<std::vector<int>> beam{{}};
    // Without choice points one round still runs, trying each lane held to the end.
    const std::size_t choices = std::max<std::size_t>(points.size(), 1);
    for (std::size_t k = 0; k < choices; ++k) {
        const bool last = k + 1 == choices;
        const float stopZ = last ? std::numeric_limits<float>::max() : points[k + 1] - kChoiceLead;
        std::vector<std::vector<int>> candidates;
        for (const auto& prefix : beam) {
            for (int lane = 0; lane < laneCount; ++lane) {
                candidates.push_back(prefix);
                candidates.back().push_back(lane);
            }
        }
        std::vector<BotRun> scored(candidates.size());
        RunSideBySide(candidates.size(), options.threads, [&](std::size_t i) {
            scored[i] = Simulate(options, points, candidates[i], stopZ);
            scored[i].score = Score(options.goal, scored[i], last || scored[i].result != RunResult::None);
        });
        report.runsSimulated += static_cast<int>(candidates.size());
        // Stable, so equal scores keep the candidates' order and the beam does not depend on which
        // thread finished first.
        std::stable_sort(scored.begin(), scored.end(), [](const BotRun& a, const BotRun& b) { return a.score > b.score; });
        // Compared across rounds. The test for empty lanes takes the first run whatever its score,
        // which may be below the initial 0.
        if (scored.front().score > report.bestTried.score || report.bestTried.lanes.empty()) report.bestTried = scored.front();
        beam.clear();
        for (const BotRun& run : scored) {
            if (run.result == wanted && (!report.best || run.score > report.best->score)) report.best = run;
            // A run that ended is not extended: later choices change nothing in it.
            if (run.result == RunResult::None && static_cast<int>(beam.size()) < options.beam) beam.push_back(run.lanes);
        }
        if (beam.empty()) break;
    }
    return report;
}

}  // namespace App
