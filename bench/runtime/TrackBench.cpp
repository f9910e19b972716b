// A long generated track of the game's pieces: 1,000 gates, 1,000 obstacles and 100 gaps, the hero
// running and steering through it from the shipped templates. µs per frame while gates are passed,
// obstacles hit and gaps bridged; allocations per frame counted over every allocation function.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/DenseLevel.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "stack/HeroStack.h"
#include "tests/support/AllocationCounter.h"

namespace {

using nlohmann::json;

constexpr int kRows = 500;        // a row every 10 units: two gates, two obstacles
constexpr int kGaps = 100;        // one every 50 units
constexpr float kRowSpacing = 10.0f;
constexpr float kGapLength = 3.0f;

// Builds a scene entry from a template name, so "gate" becomes templates/gate.json. Height is
// fixed at 0, and the overrides are moved into the entry.
json Placed(const char* name, const std::string& templateName, float x, float z, json overrides) {
    return {{"template", "templates/" + templateName + ".json"},
            {"name", name},
            {"position", {x, 0, z}},
            {"overrides", std::move(overrides)}};
}

json TrackLevel() {
    json objects = json::array({json{{"name", "LevelService"}, {"components", {{{"type", "LevelService"}}}}},
                                json{{"name", "GameEvents"},
                                     {"components", {{{"type", "GameEventsTracker"}}, {{"type", "FinalGameState"}}}}},
                                json{{"name", "Sun"}, {"rotation", {50, -30, 0}}, {"components", {{{"type", "Light"}}}}}});
    // Road segments between the gaps.
    const float length = kRows * kRowSpacing + 20.0f;
    // Each pass lays one segment and then skips the gap. The first runs from -10 to 25, the second
    // from 28 to 75, and the last, at g = 100, from 4978 to the full length of 5020. The inclusive
    // bound gives 101 segments around 100 gaps.
    float start = -10.0f;
    for (int g = 0; g <= kGaps; ++g) {
        const float end = g < kGaps ? 25.0f + 50.0f * static_cast<float>(g) : length;
        // A segment is placed by its middle and stretched along z: the first has its middle at 7.5
        // and a scale of 35.
        objects.push_back({{"template", "templates/road_segment.json"},
                           {"position", {0, 0, (start + end) * 0.5f}},
                           {"scale", {1, 1, end - start}}});
        start = end + kGapLength;
    }
    for (int r = 0; r < kRows; ++r) {
        // Gates stand at 8, 18, 28 and so on, with obstacles 5 further on. The gaps span 25 to 28,
        // 75 to 78 and so on, so no row lies inside one; the gates at 28 stand right at the far
        // edge. Check this again when changing a spacing or the gap length.
        const float z = 8.0f + kRowSpacing * static_cast<float>(r);
        objects.push_back(Placed("GateL", "gate", -1.25f, z, {{":StackChangingGates", {{"operation", "Addition"}, {"argument", 2}}}}));
        objects.push_back(Placed("GateR", "gate", 1.25f, z, {{":StackChangingGates", {{"operation", "Addition"}, {"argument", 1}}}}));
        objects.push_back(Placed("ObstacleL", "obstacle", -2.0f, z + 5.0f, {{":SimpleObstacle", {{"value", 1}}}}));
        objects.push_back(Placed("ObstacleR", "obstacle", 2.0f, z + 5.0f, {{":SimpleObstacle", {{"value", 1}}}}));
    }
    // No name is given here, yet the camera override and BM_TrackFrame both look for "Hero", so
    // the name has to come from the template.
    objects.push_back({{"template", "templates/hero.json"}});
    objects.push_back({{"template", "templates/camera_rig.json"},
                       {"overrides", {{"HeroPoints:CameraTargetFollower", {{"target", "#Hero"}}}}}});
    return {{"name", "Track bench"}, {"objects", objects}};
}

void BM_TrackFrame(benchmark::State& state) {
    Engine::Log::SetConsole(false);
    const Bench::LevelFolder folder(TrackLevel());
    auto host = folder.StartHost();
    Bench::SteeringFinger finger;
    for (int i = 0; i < 600; ++i) finger.Step(*host);  // well into the track, the pool warm
    // At the finger's period of 240 frames, 1,200 frames cover five full swings, so the average
    // takes in both sides of the road equally.
    const auto allocations = TestSupport::AllocationsPerCall(1200, [&] { finger.Step(*host); });
    for (auto _ : state) finger.Step(*host);
    Engine::GameObject* hero = host->GetRuntime().Find("Hero");
    const auto* stack = hero ? hero->GetInChildren<Quib::Hero::HeroStack>() : nullptr;
    // Rejects a run in which the hero is missing, has no stack or stopped short of z = 200, about
    // 20 rows in. SkipWithError does not leave the function, so the counters below still have to
    // cope with null pointers.
    if (!hero || hero->GetTransform().Position().z < 200.0f || !stack) state.SkipWithError("the hero did not run the track");
    state.counters["allocs/frame"] = allocations;
    state.counters["heroZ"] = hero ? hero->GetTransform().Position().z : 0.0f;
    state.counters["threads"] = stack ? stack->CurrentStackCount() : 0;
    state.counters["live"] = Bench::LiveObjects(host->GetRuntime());
    Engine::Log::SetConsole(true);
}
// The fixed iteration count makes the hero cover the same stretch of track however fast the
// machine is.
BENCHMARK(BM_TrackFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
