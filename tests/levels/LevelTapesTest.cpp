// Every shipped level stays winnable and losable: its tapes replay through the headless host on the
// shipped assets and end as they were recorded (a win at a named finish gate, or a loss).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/GameTypes.h"
#include "engine/core/TypeRegistry.h"
#include "engine/host/Host.h"
#include "engine/log/Log.h"
#include "engine/rx/MessageBroker.h"
#include "flow/level/LevelService.h"
#include "flow/run/FinalGameState.h"
#include "hero/HeroStateChanger.h"
#include "kit/bus/MessageExtension.h"
#include "kit/bus/ServiceMessages.h"
#include "tests/support/TempDir.h"

namespace {

struct Outcome {
    std::string result = "none";
    std::string finishGate;
    int threads = -1;
};

// The camera points a run selected, in order (from the log).
struct CameraLog final : Engine::Log::Sink {
    CameraLog() { Engine::Log::AddSink(this); }
    ~CameraLog() override { Engine::Log::RemoveSink(this); }
    void Write(Engine::Log::Level, std::string_view line) override {
        constexpr std::string_view prefix = "camera point: ";
        if (const auto at = line.find(prefix); at != std::string_view::npos) points.emplace_back(line.substr(at + prefix.size()));
    }
    std::vector<std::string> points;
};

Outcome Replay(int scene, const std::string& tape, double seconds) {
    App::RegisterGameTypes(Engine::TypeRegistry::Global());
    Zelmaron::Service::Runtime::LevelService::ResetForTests();
    Zelmaron::Game::Runtime::FinalGameState::ResetForTests();
    Engine::Rx::MessageBroker::Default().Reset();
    TestSupport::TempDir data;
    Engine::HostOptions options;
    options.assetsRoot = std::filesystem::path(SKEIN_SOURCE_DIR) / "assets";
    options.dataDir = data.Path();
    options.startScene = scene;
    options.tape = std::filesystem::path(SKEIN_SOURCE_DIR) / "tests/levels" / tape;
    Engine::Host host(options, Engine::TypeRegistry::Global());
    Outcome run;
    auto end = Zelmaron::MessageExtension::Receive<Zelmaron::Service::Message::EndGameMessage>().First().Subscribe(
        [&run](const auto& m) { run.result = m.IsWin() ? "win" : "lose"; });
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) host.Step(host.FrameTimeFor(1.0 / 60.0));
    for (Engine::GameObject* root : host.GetRuntime().Roots()) {
        if (auto* hero = root->GetInChildren<Quib::Hero::HeroStateChanger>()) {
            if (const Engine::Component* gate = hero->LastFinishGate()) run.finishGate = gate->GetGameObject().Name();
        }
    }
    return run;
}

struct Case {
    int scene;
    const char* tape;
    const char* result;
    const char* finishGate;
};

class LevelTapes : public ::testing::TestWithParam<Case> {};

TEST_P(LevelTapes, EndAsRecorded) {
    const Case& c = GetParam();
    const Outcome run = Replay(c.scene, c.tape, 70.0);
    EXPECT_EQ(run.result, c.result) << c.tape;
    EXPECT_EQ(run.finishGate, c.finishGate) << c.tape;
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelTapes,
                         ::testing::Values(Case{1, "level1.win.tape", "win", "FinishGate5"},
                                           Case{1, "level1.lose.tape", "lose", ""},
                                           Case{2, "level2.win.tape", "win", "FinishGate5"},
                                           Case{2, "level2.lose.tape", "lose", ""},
                                           Case{3, "level3.win.tape", "win", "FinishGate6"},
                                           Case{3, "level3.lose.tape", "lose", ""},
                                           Case{4, "level4.win.tape", "win", "FinishGate6"},
                                           Case{4, "level4.lose.tape", "lose", ""},
                                           Case{5, "level5.win.tape", "win", "FinishGate6"},
                                           Case{5, "level5.lose.tape", "lose", ""},
                                           Case{6, "level6.win.tape", "win", "FinishGate6"},
                                           Case{6, "level6.lose.tape", "lose", ""},
                                           Case{7, "level7.win.tape", "win", "FinishGate6"},
                                           Case{7, "level7.lose.tape", "lose", ""},
                                           Case{8, "level8.win.tape", "win", "FinishGate6"},
                                           Case{8, "level8.lose.tape", "lose", ""},
                                           Case{9, "level9.win.tape", "win", "FinishGate6"},
                                           Case{9, "level9.lose.tape", "lose", ""},
                                           Case{10, "level10.win.tape", "win", "FinishGate7"},
                                           Case{10, "level10.lose.tape", "lose", ""}),
                         [](const auto& info) {
                             std::string name = info.param.tape;
                             name = name.substr(0, name.find(".tape"));
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

// Level 10 has a zipper and a rope: the camera goes from the portrait to the running view, behind
// the hero while the zipper boosts it, back, onto the rope's view and back, and to the finish.
TEST(LevelCamera, FollowsTheRunsEventsThroughItsPoints) {
    CameraLog log;
    const Outcome run = Replay(10, "level10.win.tape", 60.0);
    ASSERT_EQ(run.result, "win");
    EXPECT_EQ(log.points, (std::vector<std::string>{"Portrait", "OnRunFloating", "DirectBehind", "OnRunFloating", "OnRope",
                                                   "OnRunFloating", "Finish"}));
}

}  // namespace
