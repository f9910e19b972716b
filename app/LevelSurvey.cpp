/*
 * Plays one level many times without a player and sums up how the runs went. SurveyLevel first
 * loads the level once to collect its map and count its finish gates, then hands a batch of
 * independent runs to a thread pool, and last runs the bot if asked. Play steers one run and
 * watches its thread count, and KindAt looks up in the shared map what lies where the hero stood
 * when the count fell. The report's methods only read the finished runs and turn them into shares,
 * histograms and JSON.
 */
#include "app/LevelSurvey.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "app/GameTypes.h"
#include "app/LevelMap.h"
#include "app/LevelRun.h"
#include "app/ParallelRuns.h"
#include "engine/fx/Random.h"

namespace App {

namespace {

constexpr float kLanes[] = {-1.25f, 0.0f, 1.25f};
constexpr float kReach = 1.5f;  // how far along z a thin piece (a gate) counts as where the hero is

enum class Steering { Random, Straight, Left, Right };

// What took threads at z: the kind of the piece there, else a gap where the road is missing.
std::string KindAt(const LevelMap& map, float z) {
    // The reach widens a mark at both ends: one from z 10 to 10.2 counts from 8.5 to 11.7. Only z
    // is compared, so a mark in another lane matches too.
    const auto within = [z](glm::vec2 min, glm::vec2 max) { return z >= min.y - kReach && z <= max.y + kReach; };
    using Zelmaron::Sketch::Layer;
    // The first matching mark decides, so where marks overlap along z their order in the sketch
    // matters.
    for (const auto& mark : map.sketch.marks) {
        if (mark.shape != Zelmaron::Sketch::Shape::Box || !within(mark.min, mark.max)) continue;
        switch (mark.layer) {
            case Layer::Rope: return "rope";
            case Layer::Obstacle: return "obstacle";
            case Layer::Station: return "station";
            case Layer::Gate:
                // A gate with another legend only leaves the switch; the search goes on with the
                // next mark.
                if (mark.legend.starts_with("gate: loss")) return "minus gate";
                break;
            default: break;
        }
    }
    // Road areas are tested without the reach, so a gap narrower than it is still found.
    const bool onRoad = std::any_of(map.road.begin(), map.road.end(), [z](const MapArea& a) { return z >= a.min.y && z <= a.max.y; });
    return onRoad ? "other" : "gap";
}

// A lane change every 1 to 3 seconds, always to another lane.
class RandomSteering {
public:
    explicit RandomSteering(std::uint32_t seed) : random_(seed) { lane_ = static_cast<int>(random_.Next() % 3); }
    SteeringTarget operator()(double sinceTap, float) {
        // nextChange_ starts at 0, so the first call already picks a new lane. The loop catches up
        // when a call comes late, drawing once for each change missed.
        while (sinceTap >= nextChange_) {
            // Adding 1 or 2 modulo 3 can't give the same lane: from lane 2 it gives 0 or 1.
            lane_ = (lane_ + 1 + static_cast<int>(random_.Next() % 2)) % 3;
            nextChange_ += random_.Range(1.0f, 3.0f);
        }
        return {true, kLanes[lane_]};
    }

private:
    Engine::Fx::Random random_;
    int lane_ = 1;
    double nextChange_ = 0.0;
};

// Builds its own LevelRun and generator, so calls can run side by side; the options and the map
// are shared and only read. The seed matters for random steering alone.
SurveyRun Play(const SurveyOptions& options, const LevelMap& map, Steering steering, std::uint32_t seed) {
    LevelRunOptions runOptions;
    runOptions.assets = options.assets;
    runOptions.scene = options.scene;
    runOptions.recordTape = false;
    LevelRun level(runOptions);
    RunProbe& probe = level.Probe();
    RandomSteering random(seed);
    const LevelRun::Script script = [&](double sinceTap, float z) -> SteeringTarget {
        switch (steering) {
            case Steering::Random: return random(sinceTap, z);
            case Steering::Left: return {true, kLanes[0]};
            case Steering::Right: return {true, kLanes[2]};
            case Steering::Straight: break;
        }
        // Straight returns a default SteeringTarget, not the middle lane.
        return {};
    };
    // The threads taken since the hero last gained, by what took them.
    std::map<std::string, int> drained;
    int last = probe.Threads();
    level.RunUntil(script, std::numeric_limits<float>::max(), [&] {
        const int now = probe.Threads();
        // A gain forgets earlier losses. Counts of 10, 8, 12, 9 leave only the last drop of 3,
        // booked under the kind at the hero's z.
        if (now > last) drained.clear();
        if (now < last) drained[KindAt(map, probe.HeroZ())] += last - now;
        last = now;
    });
    SurveyRun run;
    run.result = probe.Result();
    run.gatesOpened = probe.FinishGatesOpened();
    run.stars = probe.Stars();
    run.z = probe.HeroZ();
    if (run.result == RunResult::Lose) {
        // Whatever KindAt finds other than a rope is reported as a gap, even an obstacle.
        run.diedOn = KindAt(map, run.z) == "rope" ? "rope" : "gap";
        // On a tie the first name in alphabetical order wins, as the map is sorted: gap 3 and rope
        // 3 give gap. With no drop since the last gain, the cause of death stands in.
        const auto most = std::max_element(drained.begin(), drained.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
        run.drainedBy = most == drained.end() ? run.diedOn : most->first;
    }
    return run;
}

nlohmann::json Counts(const std::vector<SurveyRun>& runs, std::string SurveyRun::*field) {
    std::map<std::string, int> counts;
    for (const SurveyRun& r : runs) {
        // Runs that were not lost leave these fields empty and are not counted.
        if (!(r.*field).empty()) ++counts[r.*field];
    }
    return counts;
}

}  // namespace

double SurveyReport::WinShare() const {
    if (random.empty()) return 0.0;
    const auto wins = std::count_if(random.begin(), random.end(), [](const SurveyRun& r) { return r.result == RunResult::Win; });
    return static_cast<double>(wins) / static_cast<double>(random.size());
}

std::vector<int> SurveyReport::GatesOpened() const {
    std::vector<int> histogram(static_cast<std::size_t>(finishGates) + 1, 0);
    for (const SurveyRun& r : random) {
        // Losses are left out, so the slots add up to the wins. With 5 finish gates there are 6
        // slots, and the clamp keeps an odd count inside them.
        if (r.result == RunResult::Win) ++histogram[static_cast<std::size_t>(std::clamp(r.gatesOpened, 0, finishGates))];
    }
    return histogram;
}

nlohmann::json SurveyReport::ToJson() const {
    nlohmann::json j = {{"scene", scene},
                        {"runs", random.size()},
                        {"winShare", WinShare()},
                        {"finishGates", finishGates},
                        {"gatesOpened", GatesOpened()},
                        {"diedOn", Counts(random, &SurveyRun::diedOn)},
                        {"drainedBy", Counts(random, &SurveyRun::drainedBy)},
                        {"straight", ResultName(straight.result)},
                        {"left", ResultName(left.result)},
                        {"right", ResultName(right.result)},
                        {"seconds", seconds}};
    if (bot) {
        j["bot"] = {{"result", ResultName(bot->result)}, {"finishGate", bot->finishGate}, {"gatesOpened", bot->finishGatesOpened}};
    } else {
        j["bot"] = nullptr;
    }
    return j;
}

SurveyReport SurveyLevel(const SurveyOptions& options) {
    const auto start = std::chrono::steady_clock::now();
    GameTypes();  // registered once, before runs start on their threads
    SurveyReport report;
    report.scene = options.scene;
    LevelMap map;
    {
        // This run lives only inside the block; the map and the gate count outlast it for the runs
        // below.
        LevelRunOptions first;
        first.assets = options.assets;
        first.scene = options.scene;
        LevelRun level(first);
        map = CollectLevelMap(level.Runtime());
        report.finishGates = static_cast<int>(std::count_if(map.sketch.marks.begin(), map.sketch.marks.end(), [](const auto& m) {
            return m.legend == std::string_view("finish gate (lo-hi)");
        }));
    }
    const std::size_t count = static_cast<std::size_t>(std::max(options.runs, 0));
    // Sized before the threads start: each run writes its own slot, so no lock is needed and
    // nothing may resize the vector meanwhile.
    report.random.resize(count);
    const Steering fixed[] = {Steering::Straight, Steering::Left, Steering::Right};
    SurveyRun* fixedRuns[] = {&report.straight, &report.left, &report.right};
    // With 40 random runs, indexes 0 to 39 take seeds 1 to 40, and 40, 41 and 42 are straight,
    // left and right.
    RunSideBySide(count + 3, options.threads, [&](std::size_t i) {
        if (i < count) {
            report.random[i] = Play(options, map, Steering::Random, static_cast<std::uint32_t>(i + 1));
        } else {
            *fixedRuns[i - count] = Play(options, map, fixed[i - count], 0);
        }
    });
    if (options.botBeam > 0) {
        BotOptions bot;
        bot.assets = options.assets;
        bot.scene = options.scene;
        bot.beam = options.botBeam;
        bot.threads = options.threads;
        report.bot = PlayLevel(bot).best;
    }
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return report;
}

}  // namespace App
