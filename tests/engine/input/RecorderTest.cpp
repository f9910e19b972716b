/*
 * Records made-up live input, turns it into tape text, parses that and plays it back through a
 * ScriptedSource, expecting equal events and frame times. The same tape then goes through a file
 * on disk. A second test covers what Record refuses. Frames have to be recorded in rising order,
 * and playback asks for events at the time a frame starts, adding the frame's length afterwards.
 */
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include <unistd.h>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/input/Recorder.h"
#include "engine/input/ScriptedSource.h"

namespace Engine::Input {
namespace {

using Kind = InputEvent::Kind;

// A drag with awkward coordinates and frame times, a tap within one frame and a few keys.
std::vector<std::vector<InputEvent>> LiveInput(int frames) {
    std::vector<std::vector<InputEvent>> input(static_cast<std::size_t>(frames));
    for (int frame = 0; frame < frames; ++frame) {
        // One list per frame, indexed by frame number; most stay empty, so playback must also
        // deliver nothing where nothing was recorded.
        auto& events = input[static_cast<std::size_t>(frame)];
        const float x = 270.0f + 100.0f * std::sin(static_cast<float>(frame) * 0.1f) / 3.0f;
        if (frame == 5) events.push_back({Kind::PointerDown, {x, 480.123f}, 0});
        if (frame > 5 && frame < 120) events.push_back({Kind::PointerMove, {x, 480.0f + 1e-3f * frame}, 0});
        if (frame == 120) events.push_back({Kind::PointerUp, {x, 1e7f}, 0});
        // Press and release share a frame, so their order must survive the text, as must
        // magnitudes from 1e-30 to 3.4e38.
        if (frame == 130) {
            events.push_back({Kind::PointerDown, {-0.0f, 3.4e38f}, 0});
            events.push_back({Kind::PointerUp, {1e-30f, 0.1f}, 0});
        }
        if (frame % 50 == 0) events.push_back({Kind::KeyDown, {}, frame % 100 == 0 ? 'r' : 0x4000004F});
    }
    return input;
}

// Frame times without a short decimal form, such as 1/60 + 1e-5/3 for frame 1, show up any digits
// lost in the text, since the comparison is exact.
double FrameDt(int frame) { return frame % 7 == 0 ? 0.1 : 1.0 / 60 + frame * 1e-5 / 3; }

TEST(RecorderTest, RecordedTapeReplaysTheSameEventsAndFrameTimes) {
    constexpr int kFrames = 200;
    const auto live = LiveInput(kFrames);
    Recorder recorder;
    recorder.SetSize({540, 960});
    for (int frame = 0; frame < kFrames; ++frame)
        recorder.Record(frame, FrameDt(frame), live[static_cast<std::size_t>(frame)]);

    const std::string text = recorder.ToText();
    const Tape parsed = Tape::Parse(text, "recorded.tape");
    EXPECT_EQ(parsed, recorder.GetTape());
    EXPECT_EQ(parsed.ToText(), recorder.GetTape().ToText());
    EXPECT_NE(text.find("f100 key r\n"), std::string::npos);

    ScriptedSource source(parsed);
    double time = 0;
    std::vector<InputEvent> out;
    for (int frame = 0; frame < kFrames; ++frame) {
        out.clear();
        source.EventsFor(frame, time, out);
        EXPECT_EQ(out, live[static_cast<std::size_t>(frame)]) << "frame " << frame;
        // ASSERT and not EXPECT, because an empty optional must stop the test before it is
        // dereferenced below.
        ASSERT_EQ(source.FrameTime(frame), FrameDt(frame)) << "frame " << frame;
        time += *source.FrameTime(frame);
    }
    EXPECT_TRUE(source.Finished());

    // The process id keeps test runs at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / fmt::format("skein-recorder-{}", ::getpid());
    std::filesystem::create_directories(dir);
    recorder.Save(dir / "run.tape");
    EXPECT_EQ(Tape::Load(dir / "run.tape"), recorder.GetTape());
    EXPECT_THROW(recorder.Save(dir / "no-such-folder" / "run.tape"), std::runtime_error);
    std::filesystem::remove_all(dir);
}

TEST(RecorderTest, RejectsFramesOutOfOrderAndBadFrameTimes) {
    Recorder recorder;
    // The first frame may be 3: gaps are fine, but a repeated or earlier frame is not.
    recorder.Record(3, 0.016, {});
    EXPECT_THROW(recorder.Record(3, 0.016, {}), std::invalid_argument);
    EXPECT_THROW(recorder.Record(2, 0.016, {}), std::invalid_argument);
    EXPECT_THROW(recorder.Record(4, -1.0, {}), std::invalid_argument);
    EXPECT_THROW(recorder.Record(4, NAN, {}), std::invalid_argument);
    // Each refused call must leave the tape as it was, so only the time of frame 3 is there.
    EXPECT_EQ(recorder.GetTape().frameTimes.size(), 1u);
}

}  // namespace
}  // namespace Engine::Input
