/*
 * Measures the time and the allocations of advancing a group of animation controllers by one
 * frame. They share one asset built from JSON and are stepped once before counting starts, so the
 * figures describe steady running with a state switch now and then.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/AllocationCounter.h"
#include "engine/anim/Controller.h"

using namespace Engine::Anim;
using Json = nlohmann::json;

namespace {

// Two states with 12-track clips of 5 keys, switched back and forth by a trigger.
std::shared_ptr<const ControllerAsset> Asset() {
    Json clip = {{"length", 1.0}, {"loop", true}, {"tracks", Json::array()}};
    const char* properties[] = {"position", "rotation", "scale"};
    for (int t = 0; t < 12; ++t) {
        Json keys = Json::array();
        // Keys at 0, 0.25, 0.5, 0.75 and 1.0 span the clip's whole length.
        for (int k = 0; k < 5; ++k) {
            keys.push_back({{"time", 0.25 * k}, {"value", {k * 10.0, t * 1.0, 1.0}}, {"easeOut", k % 2 == 0}});
        }
        // Twelve tracks make 4 bones with 3 properties each: t = 7 is the rotation of Bone2.
        clip["tracks"].push_back({{"path", "Bone" + std::to_string(t / 3)}, {"property", properties[t % 3]}, {"keys", keys}});
    }
    Json controller = {
        {"parameters", {{{"name", "Switch"}, {"type", "trigger"}}, {{"name", "FlyBool"}, {"type", "bool"}}}},
        {"states", {{{"name", "A"}, {"clip", clip}}, {{"name", "B"}, {"clip", clip}, {"speed", 1.5}}}},
        {"transitions",
         {{{"from", "A"}, {"to", "B"}, {"conditions", {{{"parameter", "Switch"}}}}},
          {{"from", "B"}, {"to", "A"}, {"conditions", {{{"parameter", "Switch"}}, {{"parameter", "FlyBool"}, {"mode", "ifNot"}}}}}}}};
    return std::make_shared<const ControllerAsset>(ControllerAsset::FromJson(controller, "bench.json"));
}

}  // namespace

// 20 controllers advanced per frame; every 30 frames each is switched by a trigger set by id.
static void BM_Advance20Controllers(benchmark::State& state) {
    const auto asset = Asset();
    std::vector<Controller> controllers;
    for (int i = 0; i < 20; ++i) controllers.emplace_back(asset);
    // Looked up once, outside the timed loop; index 0 is Switch, the first parameter listed.
    const int switchId = asset->parameters[0].id;
    // A step of zero length, so that work done only on a first call stays out of the count that
    // starts below.
    for (auto& c : controllers) c.Advance(0.0f);
    int frame = 0;
    const auto before = TestSupport::AllocationCount();
    for (auto _ : state) {
        const bool flip = ++frame % 30 == 0;
        for (auto& c : controllers) {
            if (flip) c.SetTrigger(switchId);
            c.Advance(1.0f / 60.0f);
        }
        benchmark::DoNotOptimize(controllers.front().Pose().data());
    }
    // Averaged over all frames: one allocation per controller at each switch would show as 20 /
    // 30, about 0.67.
    state.counters["allocs/frame"] =
        static_cast<double>(TestSupport::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Advance20Controllers);

BENCHMARK_MAIN();
