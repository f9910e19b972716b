// Timers in scaled time with cancellation, the interpolation routines' stepping and finishing,
// and the once-computed game time values.
#include <gtest/gtest.h>

#include "engine/log/CaptureSink.h"
#include "kit/time/EnumeratorExtension.h"
#include "kit/time/GameTime.h"
#include "kit/time/Mathq.h"
#include "kit/time/Timer.h"
#include "tests/support/TestWorld.h"

namespace {

using Zelmaron::Math::Runtime::Mathq;
using Zelmaron::Misc::Runtime::GameTime;
using Zelmaron::Misc::Runtime::Timer;

// Frames of 0.25 s until `done` becomes true (-1: not within 40 frames).
int FramesUntil(TestSupport::TestWorld& world, const bool& done) {
    // Forty frames cover 10 s of unscaled time, well past the slowest wait expected to end (4 s at
    // half speed). `done` is a reference, so each check sees what the callback has just written.
    for (int frame = 1; frame <= 40; ++frame) {
        world.Frames(1, 0.25);
        if (done) return frame;
    }
    return -1;
}

TEST(TimerTest, RunAfterWaitsInScaledTime) {
    struct Case {
        float timeScale;
        int frames;
    };
    // A 2 s wait takes 2 / 0.25 = 8 frames at full speed. At scale 0.5 a frame adds only 0.125 s,
    // so it takes 16; at scale 0 no time gathers and the callback is not reached.
    for (Case c : {Case{1.0f, 8}, Case{0.5f, 16}, Case{0.0f, -1}}) {
        TestSupport::TestWorld world;
        world.Runtime().GetTime().SetTimeScale(c.timeScale);
        bool called = false;
        Timer::RunAfter(2.0, [&] { called = true; });
        EXPECT_EQ(FramesUntil(world, called), c.frames) << "time scale " << c.timeScale;
    }
}

TEST(TimerTest, CancelledWaitsCallNothingAndReportNothing) {
    TestSupport::TestWorld world;
    Engine::Log::CaptureSink log;
    Engine::Async::CancellationSource source;
    bool after = false, before = false, late = false;
    Timer::RunAfter(1.0, [&] { after = true; }, source.Token());
    world.Frames(2, 0.25);
    // Half of the 1 s wait has passed, so the cancel meets a wait still pending. The 2.5 s run
    // afterwards outlast both waits, so a callback that survived would show.
    source.Cancel();
    Timer::RunBeforeAndAfter(1.0, [&] { before = true; }, [&] { late = true; }, source.Token());
    EXPECT_TRUE(before);  // at once, inside the call, even with a cancelled token
    world.Frames(10, 0.25);
    EXPECT_FALSE(after);
    EXPECT_FALSE(late);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(TimerTest, EmptyCallbackWaitsAndDoesNothing) {
    TestSupport::TestWorld world;
    Timer::RunAfter(0.5, nullptr);
    world.Frames(4, 0.25);
    EXPECT_EQ(world.Runtime().Scheduler().PendingCount(), 0u);
}

TEST(MathqTest, FloatLerpReportsTheEndValueOnceOnTheFourthFrame) {
    TestSupport::TestWorld world;
    auto& owner = world.Runtime().CreateObject("owner");
    auto& component = owner.GetTransform();
    std::vector<float> reported;
    world.Frames(1, 0.25);  // frame time of the start is 0.25 s
    Zelmaron::Extension::Runtime::EnumeratorExtension::Start(
        Mathq::Lerp(0.0f, 0.0f, 10.0f, 1.0f, [&](float v) { reported.push_back(v); }), component);
    // The start already counts the 0.25 s of the frame before it, so these frames bring t to 0.5,
    // 0.75 and 1.0; the value goes out on the advance after that.
    for (int frame = 1; frame <= 3; ++frame) {
        world.Frames(1, 0.25);
        EXPECT_TRUE(reported.empty()) << "frame " << frame;
    }
    world.Frames(1, 0.25);
    EXPECT_EQ(reported, std::vector<float>{10.0f});
    world.Frames(3, 0.25);
    EXPECT_EQ(reported.size(), 1u);
}

TEST(MathqTest, IntLerpPassesTheTruncatedFloatResultAndYieldsItOnceMore) {
    TestSupport::TestWorld world;
    world.Frames(1, 0.5);
    std::vector<int> reported;
    auto routine = Mathq::Lerp(0, 0, 16777217, 1.0f, [&](int v) { reported.push_back(v); });
    // The routine is advanced by hand with no frame in between, so each timed advance adds the
    // same 0.5 s.
    int advances = 0;
    while (routine.MoveNext()) ++advances;
    EXPECT_EQ(reported, std::vector<int>{16777216});  // 16777217 is not exact in a 32-bit float
    EXPECT_EQ(std::get<int>(routine.Current()), 16777216);
    EXPECT_EQ(advances, 3);  // t 0.5, t 1.0, the report with the final item; the next advance finishes
    EXPECT_THROW(routine.Reset(), std::logic_error);
}

TEST(MathqTest, ManhattanDistanceIgnoresHeight) {
    // |3 - 0| + |4 - 0| = 7; counting the height difference of 12 would give 19.
    EXPECT_FLOAT_EQ(Mathq::ManhattanDistance({0, 5, 0}, {3, -7, 4}), 7.0f);
}

TEST(GameTimeTest, ComputedOnceOnFirstRead) {
    TestSupport::TestWorld world;
    world.Frames(1, 0.02);
    const float first = GameTime::DeltaTimeWithMultiplier();
    EXPECT_FLOAT_EQ(first, 2.0f);
    EXPECT_FLOAT_EQ(GameTime::FixedDeltaTimeWithMultiplier(), 2.0f);
    // A fresh computation would now start from 0.05 s, or 0.025 s once scaled, instead of 0.02 s,
    // so an equal result shows that the first value was kept.
    world.Runtime().GetTime().SetTimeScale(0.5f);
    world.Frames(1, 0.05);
    EXPECT_EQ(GameTime::DeltaTimeWithMultiplier(), first);
}

}  // namespace
