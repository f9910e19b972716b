// Every shipped level stays winnable and losable: its tapes replay through the headless host on the
// shipped assets and end as they were recorded (a win at a named finish gate, or a loss), and no
// frame after the load calls the heap, the run's nor the end card's: the winning run is drawn too
// (its draw list built each frame, as a phone's frame builds it).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <fstream>
#include <string>

#include "app/GameTypes.h"
#include "app/RunProbe.h"
#include "engine/host/Host.h"
#include "engine/render/DrawList.h"
#include "engine/render/components/RenderWorld.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TempDir.h"

namespace {

struct Outcome {
    std::string result = "none";
    std::string finishGate;
    int threads = -1;
    std::uint64_t heapCalls = 0;  // from the frame after the load on
    int firstAllocatingFrame = 0;
};

Outcome Replay(int scene, const std::string& tape, double seconds, bool drawn) {
    TestSupport::TempDir data;
    Engine::HostOptions options;
    options.assetsRoot = std::filesystem::path(SKEIN_SOURCE_DIR) / "assets";
    options.dataDir = data.Path();
    options.startScene = scene;
    options.tape = std::filesystem::path(SKEIN_SOURCE_DIR) / "tests/levels" / tape;
    Engine::Host host(options, App::GameTypes());
    App::RunProbe probe(host.GetRuntime());
    Outcome outcome;
    Engine::Render::DrawList list;
    auto& world = host.GetRuntime().GetSystem<Engine::Graphics::RenderWorld>();
    const Engine::Render::Viewport viewport{0, 0, 540, 960};
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
        const bool played = i > 0;
        const TestSupport::AllocationCounter counter;
        host.Step(host.FrameTimeFor(1.0 / 60.0));
        if (drawn) world.Collect(viewport, list);
        if (!played || counter.Count() == 0) continue;
        outcome.heapCalls += counter.Count();
        if (outcome.firstAllocatingFrame == 0) outcome.firstAllocatingFrame = host.FramesRun();
    }
    outcome.result = App::ResultName(probe.Result());
    outcome.finishGate = probe.FinishGate();
    outcome.threads = probe.Threads();
    return outcome;
}

// How a tape ends, from its first line ("# skein bot --scene 3: win at FinishGate4 with 51 threads").
struct Expected {
    std::string result;
    std::string finishGate;
};

Expected FromHeader(const std::string& tape) {
    std::ifstream in(std::filesystem::path(SKEIN_SOURCE_DIR) / "tests/levels" / tape);
    std::string line;
    std::getline(in, line);
    std::smatch m;
    if (std::regex_search(line, m, std::regex(": win at (\\w+) with"))) return {"win", m[1]};
    if (line.find(": lose") != std::string::npos) return {"lose", ""};
    return {"unknown: " + line, ""};
}

class LevelTapes : public ::testing::TestWithParam<int> {};

// Every level of the build list has a winning and a losing tape.
TEST_P(LevelTapes, EndAsRecorded) {
    const int level = GetParam();
    for (const std::string kind : {"win", "lose"}) {
        const std::string tape = "level" + std::to_string(level) + "." + kind + ".tape";
        SCOPED_TRACE(tape);
        const Expected expected = FromHeader(tape);
        ASSERT_EQ(expected.result, kind);
        const Outcome run = Replay(level, tape, 70.0, kind == "win");
        EXPECT_EQ(run.result, expected.result);
        EXPECT_EQ(run.finishGate, expected.finishGate);
        EXPECT_EQ(run.heapCalls, 0u) << "the first in frame " << run.firstAllocatingFrame;
    }
}

int LevelCount() {
    std::ifstream in(std::filesystem::path(SKEIN_SOURCE_DIR) / "assets/build.json");
    return nlohmann::json::parse(in).at("levels").get<int>();
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelTapes, ::testing::Range(1, LevelCount() + 1),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

}  // namespace
