// Live input recorded the way `skein play --record` does it (window events through LiveInput,
// varying real frame times) replays to the same run, as `skein sim --input` plays it back.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/host/Host.h"
#include "engine/host/LiveInput.h"
#include "engine/host/WindowHost.h"
#include "engine/input/Recorder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/components/Screen.h"
#include "tests/support/EngineTypes.h"
#include "tests/support/TempDir.h"

namespace {

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(TapeRoundTrip, RecordedWindowInputReplaysTheSameRun) {
    auto& types = Engine::TypeRegistry::Global();
    TestSupport::RegisterEngineTypes(types);
    TestSupport::TempDir dir;
    const std::filesystem::path assets = std::filesystem::path(SKEIN_SOURCE_DIR) / "tests/app/fixtures/assets";
    const glm::ivec2 logical{540, 960};
    constexpr int kFrames = 60;

    {
        Engine::HostOptions o;
        o.assetsRoot = assets;
        o.dataDir = dir.Path() / "live";
        o.trace = dir.Path() / "live.jsonl";
        Engine::Host host(o, types);
        host.GetRuntime().GetSystem<Engine::Ui::Screen>().SetWindowSize(logical);
        Engine::LiveInput live(logical);
        Engine::Input::Recorder recorder;
        recorder.SetSize(logical);
        // A square window, wider than the game: the game screen is letterboxed in its middle.
        const auto window = Engine::Ui::ScreenMapping::ForFramebuffer({1080, 1080});
        const glm::vec2 button = window.ReferenceToWindow({540, 384});  // the PLAY button's centre
        std::vector<Engine::WindowEvent> raw;
        std::vector<Engine::Input::InputEvent> events;
        for (int frame = 0; frame < kFrames; ++frame) {
            raw.clear();
            events.clear();
            if (frame == 20) raw.push_back({Engine::WindowEvent::Kind::PointerDown, button});
            if (frame == 22) raw.push_back({Engine::WindowEvent::Kind::PointerMove, button + glm::vec2(7, 3)});
            if (frame == 24) raw.push_back({Engine::WindowEvent::Kind::PointerUp, button + glm::vec2(7, 3)});
            live.Convert(raw, window, events);
            const double dt = 1.0 / 60.0 + 0.0013 * (frame % 3);
            recorder.Record(host.FramesRun(), dt, events);
            host.Step(dt, events);
        }
        host.Shutdown();
        recorder.Save(dir.Path() / "run.tape");
    }
    {
        Engine::HostOptions o;
        o.assetsRoot = assets;
        o.dataDir = dir.Path() / "replay";
        o.trace = dir.Path() / "replay.jsonl";
        o.tape = dir.Path() / "run.tape";
        Engine::Host host(o, types);
        host.GetRuntime().GetSystem<Engine::Ui::Screen>().SetWindowSize(
            Engine::LogicalWindowSize(o.tape, Engine::Ui::kDefaultWindowSize));
        for (int frame = 0; frame < kFrames; ++frame) host.Step(host.FrameTimeFor(1.0 / 60.0));
        host.Shutdown();
    }
    const std::string live = ReadFile(dir.Path() / "live.jsonl");
    EXPECT_NE(live.find(R"("index":1)"), std::string::npos) << "the click loads the level:\n" << live;
    EXPECT_EQ(ReadFile(dir.Path() / "replay.jsonl"), live);
}

}  // namespace
