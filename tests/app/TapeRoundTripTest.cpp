// Live input recorded the way `skein play --record` does it (window events through LiveInput,
// varying real frame times) replays to the same run, as `skein sim --input` plays it back; the
// play's particle seed travels in the tape.
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "engine/host/Host.h"
#include "engine/host/window/LiveInput.h"
#include "engine/host/window/WindowHost.h"
#include "engine/input/Recorder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/fx/components/ParticleSystemComponent.h"
#include "engine/ui/components/Screen.h"
#include "engine/EngineComponents.h"
#include "tests/support/TempDir.h"

namespace {

// A file that can't be opened gives an empty string and no error, so a test that compares two
// files must first make sure that one of them has content.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(TapeRoundTrip, RecordedWindowInputReplaysTheSameRun) {
    auto& types = Engine::TypeRegistry::Global();
    Engine::RegisterEngineComponents(types);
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
        // The screen, LiveInput and the recorder all get the same 540 x 960, so clicks are
        // converted for the size the game is laid out in, and the replay can take that size from
        // the tape.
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
            // Both lists are reused from frame to frame. Left uncleared, `raw` would send the
            // press of frame 20 again in each later frame.
            raw.clear();
            events.clear();
            if (frame == 20) raw.push_back({Engine::WindowEvent::Kind::PointerDown, button});
            // The pointer slips by (7, 3) between press and release, and the release comes at the
            // slipped position; it still has to count as a click.
            if (frame == 22) raw.push_back({Engine::WindowEvent::Kind::PointerMove, button + glm::vec2(7, 3)});
            if (frame == 24) raw.push_back({Engine::WindowEvent::Kind::PointerUp, button + glm::vec2(7, 3)});
            live.Convert(raw, window, events);
            // Frame times cycle through about 16.7, 18.0 and 19.3 ms, so a replay at a steady 1/60
            // s would run on different times.
            const double dt = 1.0 / 60.0 + 0.0013 * (frame % 3);
            // Recorded before the step, while FramesRun() still gives the number of the frame
            // these events are about to drive.
            recorder.Record(host.FramesRun(), dt, events);
            host.Step(dt, events);
        }
        host.Shutdown();
        // Saved before the second host is built, as that host's options name this file.
        recorder.Save(dir.Path() / "run.tape");
    }
    {
        Engine::HostOptions o;
        o.assetsRoot = assets;
        // A data directory of its own keeps whatever the live run stored out of the replay.
        o.dataDir = dir.Path() / "replay";
        o.trace = dir.Path() / "replay.jsonl";
        o.tape = dir.Path() / "run.tape";
        Engine::Host host(o, types);
        host.GetRuntime().GetSystem<Engine::Ui::Screen>().SetWindowSize(
            Engine::LogicalWindowSize(o.tape, Engine::Ui::kDefaultWindowSize));
        // No events are passed in, so the click can come only from the tape. The offered 1/60
        // equals the recorded time only on frames 0, 3, 6 and so on; on the others the tape's time
        // has to take its place.
        for (int frame = 0; frame < kFrames; ++frame) host.Step(host.FrameTimeFor(1.0 / 60.0));
        host.Shutdown();
    }
    const std::string live = ReadFile(dir.Path() / "live.jsonl");
    // Checked before the comparison because two empty traces, or two in which the click missed,
    // would also be equal.
    EXPECT_NE(live.find(R"("index":1)"), std::string::npos) << "the click loads the level:\n" << live;
    EXPECT_EQ(ReadFile(dir.Path() / "replay.jsonl"), live);
}

// The positions of the showcase's particles after `frames` frames of a run on `tape` or `seed`.
std::vector<glm::vec3> ShowcaseParticles(const std::filesystem::path& data, std::optional<std::filesystem::path> tape,
                                         std::optional<std::uint32_t> seed, std::uint32_t& seedUsed, int frames,
                                         Engine::Input::Recorder* recorder = nullptr) {
    auto& types = Engine::TypeRegistry::Global();
    Engine::RegisterEngineComponents(types);
    Engine::HostOptions o;
    o.assetsRoot = std::filesystem::path(SKEIN_SOURCE_DIR) / "tests/app/fixtures/showcase";
    o.dataDir = data;
    o.tape = std::move(tape);
    o.particleSeed = seed;
    Engine::Host host(o, types);
    // The seed the host settled on: the tests expect the given one, the tape's when only a tape is
    // given, and 0 with neither.
    seedUsed = host.ParticleSeed();
    if (recorder) recorder->SetSeed(seedUsed);
    for (int frame = 0; frame < frames; ++frame) {
        if (recorder) recorder->Record(frame, 1.0 / 60.0, {});
        host.Step(host.FrameTimeFor(1.0 / 60.0));
    }
    std::vector<glm::vec3> positions;
    for (Engine::GameObject* root : host.GetRuntime().Roots()) {
        // Takes at most one particle system from each root and skips roots without one. Positions
        // keep root and particle order, so == on two results demands the same count, the same
        // order and exactly equal floats.
        if (auto* system = root->GetInChildren<Engine::Fx::ParticleSystemComponent>()) {
            for (const auto& particle : system->WorldParticles()) positions.push_back(particle.position);
        }
    }
    return positions;
}

TEST(TapeRoundTrip, ARecordedPlaysSeedGivesItsParticlesBack) {
    TestSupport::TempDir dir;
    constexpr int kFrames = 20;
    std::uint32_t seed = 0;
    Engine::Input::Recorder recorder;
    const auto played = ShowcaseParticles(dir.Path() / "play", std::nullopt, 81377u, seed, kFrames, &recorder);
    // Two runs without particles would compare equal, so an empty result ends the test here.
    ASSERT_FALSE(played.empty());
    recorder.Save(dir.Path() / "run.tape");
    // The line end in the pattern keeps a longer number such as 813770 from matching.
    EXPECT_NE(ReadFile(dir.Path() / "run.tape").find("seed 81377\n"), std::string::npos);

    // No seed is passed here, and each call overwrites `seed`, so the next check sees what the
    // replay's host took from the tape.
    EXPECT_EQ(ShowcaseParticles(dir.Path() / "replay", dir.Path() / "run.tape", std::nullopt, seed, kFrames), played);
    EXPECT_EQ(seed, 81377u);
    EXPECT_EQ(ShowcaseParticles(dir.Path() / "given", std::nullopt, 81377u, seed, kFrames), played) << "--seed";

    // With neither tape nor seed the particles must differ from those of 81377; otherwise the
    // equalities above would hold even if the seed never reached them.
    const auto unseeded = ShowcaseParticles(dir.Path() / "default", std::nullopt, std::nullopt, seed, kFrames);
    EXPECT_EQ(seed, 0u);
    EXPECT_NE(unseeded, played);
    EXPECT_EQ(ShowcaseParticles(dir.Path() / "again", std::nullopt, std::nullopt, seed, kFrames), unseeded)
        << "previews repeat themselves";
}

}  // namespace
