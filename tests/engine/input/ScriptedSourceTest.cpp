/*
 * Plays parsed tapes through a ScriptedSource and checks which frame receives each event. Entries
 * are tied to a frame number or to a time in seconds, and the caller supplies both on every call,
 * keeping the running time itself. Delivered events are used up, so a source plays once and
 * Finished turns true when none are left.
 */
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "tests/support/AllocationCounter.h"
#include "engine/input/ScriptedSource.h"

namespace Engine::Input {
namespace {

using Kind = InputEvent::Kind;

// Plays the tape at a fixed frame time and returns the events of each frame.
std::vector<std::vector<InputEvent>> Play(ScriptedSource& source, int frames, double dt) {
    std::vector<std::vector<InputEvent>> result(static_cast<std::size_t>(frames));
    double time = 0;
    for (int frame = 0; frame < frames; ++frame) {
        // The time passed in is the start of the frame; a length given by the tape replaces dt
        // only for the frames after it.
        source.EventsFor(frame, time, result[static_cast<std::size_t>(frame)]);
        time += source.FrameTime(frame).value_or(dt);
    }
    return result;
}

TEST(ScriptedSourceTest, DeliversEachEventOnceInItsFrameInFileOrder) {
    ScriptedSource source(
        Tape::Parse("f3 down 1 1\n"
                    "t0.05 move 2 2\n"  // frame 3 starts at 3/60 = 0.05 s
                    "f3 key r\n"
                    "t1.5 up 3 3\n"  // 90 frames of 1/60 s: frame 90, despite the rounding of the sum
                    "f1 move 9 9\n"
                    "f4 dt 0.5\n",  // frame 4 lasts 0.5 s, so frame 5 starts at 0.5833
                    "test.tape"));
    EXPECT_EQ(source.FrameTime(4), 0.5);
    EXPECT_EQ(source.FrameTime(3), std::nullopt);

    ScriptedSource timed(Tape::Parse("t1.5 up 3 3\nt0.55 move 1 1\n", "timed.tape"));
    const auto frames = Play(source, 6, 1.0 / 60);
    EXPECT_EQ(frames[1], std::vector<InputEvent>{(InputEvent{Kind::PointerMove, {9, 9}, 0})});
    EXPECT_EQ(frames[3],
              (std::vector<InputEvent>{
                  {Kind::PointerDown, {1, 1}, 0}, {Kind::PointerMove, {2, 2}, 0}, {Kind::KeyDown, {}, 'r'}}));
    // Frame 4 lasts 0.5 s, so frame 5 starts at 4/60 + 0.5, about 0.567 s. That is still short of
    // 1.5 s, which leaves the last event waiting and the source unfinished.
    EXPECT_TRUE(frames[0].empty() && frames[2].empty() && frames[4].empty() && frames[5].empty());
    EXPECT_FALSE(source.Finished());

    const auto timedFrames = Play(timed, 100, 1.0 / 60);
    for (int frame = 0; frame < 100; ++frame) {
        // 0.55 * 60 = 33 and 1.5 * 60 = 90. The summed time may fall a hair short of either, and
        // the event must not slip to the next frame. The later time stands first in the tape, yet
        // both arrive on time.
        const std::size_t expected = frame == 33 || frame == 90 ? 1 : 0;
        EXPECT_EQ(timedFrames[static_cast<std::size_t>(frame)].size(), expected) << "frame " << frame;
    }
    EXPECT_TRUE(timed.Finished());
}

TEST(ScriptedSourceTest, LateFramesStillGetTheirEvents) {
    ScriptedSource source(Tape::Parse("f2 down 1 1\nf4 up 1 1\n", "late.tape"));
    std::vector<InputEvent> out;
    source.EventsFor(5, 0.0, out);  // frames 0-4 were never asked for
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].kind, Kind::PointerDown);
    out.clear();
    // Asking for the same frame again yields nothing, as both events were handed out by the first
    // call.
    source.EventsFor(5, 0.0, out);
    EXPECT_TRUE(out.empty());
}

TEST(ScriptedSourceTest, AllocatesNothingOnceTheOutputHasCapacity) {
    std::string text;
    for (int frame = 0; frame < 200; ++frame) text += fmt::format("f{} move 1 2\nt{} key a\n", frame, frame / 60.0);
    ScriptedSource source(Tape::Parse(text, "many.tape"));
    std::vector<InputEvent> out;
    out.reserve(8);
    // Counting starts after parsing and reserving, so only playback is measured. A frame gets
    // about two events and clear() keeps the capacity, so the vector has no need to grow past 8.
    TestSupport::AllocationCounter counter;
    double time = 0;
    for (int frame = 0; frame < 200; ++frame, time += 1.0 / 60) {
        out.clear();
        source.EventsFor(frame, time, out);
        (void)source.FrameTime(frame);
    }
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_TRUE(source.Finished());
}

}  // namespace
}  // namespace Engine::Input
