// Frame-driven waits: delays in scaled time, cancellation, the first value of a stream, errors of
// routines going to the error log, frame-stepped routines tied to their component, and routine
// frames taken from the runtime's warmed pool.
#include <gtest/gtest.h>

#include "engine/async/Task.h"
#include "engine/async/Wait.h"
#include "engine/core/OwnedWait.h"
#include "engine/log/CaptureSink.h"
#include "engine/rx/Subject.h"
#include "tests/engine/core/Probe.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TestWorld.h"

namespace {

using Engine::Async::CancellationSource;
using Engine::Async::CancellationToken;
using Engine::Async::Task;

Task WaitThenMark(double seconds, CancellationToken token, int* marks) {
    co_await Engine::Async::Delay(seconds, token);
    ++*marks;
}

struct Marker {
    int marks = 0;
    ~Marker() { ++destroyed; }
    static inline int destroyed = 0;
};

// Holds a local whose destruction shows the routine's frame was freed.
Task OwnedWaitThenMark(const Engine::Object& owner, double seconds, int* marks) {
    Marker local;
    co_await Engine::Delay(owner, seconds);
    ++*marks;
}

Task FirstThenMark(Engine::Rx::Observable<int> source, int* seen) {
    *seen = co_await Engine::Async::FirstValue(source);
}

class WaitsTest : public ::testing::Test {
protected:
    void SetUp() override { CoreTest::RegisterProbes(); }
    TestSupport::TestWorld world;
};

TEST_F(WaitsTest, RoutinesStartedDuringPlayAllocateNothing) {
    int marks = 0;
    for (int round = 0; round < 2; ++round) {
        const TestSupport::AllocationCounter counter;
        for (int i = 0; i < 12; ++i) WaitThenMark(0.25 * (i % 3), {}, &marks);
        world.Frames(10, 0.1);
        EXPECT_EQ(counter.Count(), 0u) << "round " << round;
    }
    EXPECT_EQ(marks, 24);  // each frame went back to the pool and came out again
}

TEST_F(WaitsTest, DelayCountsScaledTimeAtTheUpdateStep) {
    struct Case {
        float timeScale;
        int framesUntilDone;  // at 0.1 s per frame, a 1 s delay
    };
    for (Case c : {Case{1.0f, 10}, Case{0.5f, 20}, Case{0.0f, -1}}) {
        TestSupport::TestWorld w;
        w.Runtime().GetTime().SetTimeScale(c.timeScale);
        int marks = 0;
        WaitThenMark(1.0, {}, &marks);
        int frames = 0;
        while (marks == 0 && frames < 100) {
            w.Frames(1, 0.1);
            ++frames;
        }
        EXPECT_EQ(marks == 0 ? -1 : frames, c.framesUntilDone) << "time scale " << c.timeScale;
    }
}

TEST_F(WaitsTest, CancelledDelayEndsTheRoutineWithAnErrorInTheLog) {
    Engine::Log::CaptureSink log;
    CancellationSource source;
    int marks = 0;
    WaitThenMark(1.0, source.Token(), &marks);
    world.Frames(3, 0.1);
    source.Cancel();
    world.Frames(20, 0.1);
    EXPECT_EQ(marks, 0);
    EXPECT_EQ(log.Count(Engine::Log::Level::Error), 1u);
    EXPECT_TRUE(log.Contains("OperationCanceledError"));
}

// A wait bound to its owner ends the routine there, quietly, once the owner is destroyed: nothing
// after the wait runs, nothing is logged, and the routine's frame is freed.
TEST_F(WaitsTest, OwnedDelayEndsQuietlyWithItsOwner) {
    Engine::Log::CaptureSink log;
    auto& kept = world.Runtime().CreateObject("kept").Add<CoreTest::Probe>();
    auto& gone = world.Runtime().CreateObject("gone").Add<CoreTest::Probe>();
    int keptMarks = 0, goneMarks = 0;
    Marker::destroyed = 0;
    OwnedWaitThenMark(kept, 1.0, &keptMarks);
    OwnedWaitThenMark(gone, 1.0, &goneMarks);
    world.Frames(3, 0.1);
    world.Runtime().Destroy(gone.GetGameObject());
    world.Frames(20, 0.1);
    EXPECT_EQ(keptMarks, 1);
    EXPECT_EQ(goneMarks, 0);
    EXPECT_EQ(Marker::destroyed, 2) << "both routines' frames were freed";
    EXPECT_EQ(log.Count(Engine::Log::Level::Error), 0u);
    EXPECT_EQ(world.Runtime().Scheduler().PendingCount(), 0u);
}

TEST_F(WaitsTest, FirstValueResumesInsideTheDelivery) {
    Engine::Rx::Subject<int> subject;
    int seen = 0;
    FirstThenMark(Engine::Rx::Observable<int>::FromSubject(subject), &seen);
    subject.OnNext(7);
    EXPECT_EQ(seen, 7);  // already inside OnNext
    subject.OnNext(8);
    EXPECT_EQ(seen, 7);
    EXPECT_EQ(subject.SubscriberCount(), 0u);
}

TEST_F(WaitsTest, RoutinesStepOncePerFrameAndStopWithTheirComponent) {
    auto& object = world.Runtime().CreateObject("owner");
    auto& probe = object.Add<CoreTest::Probe>();
    int steps = 0;
    auto routine = [](int* counter) -> Engine::Async::Routine {
        while (true) {
            ++*counter;
            co_yield std::monostate{};
        }
    };
    world.Runtime().StartRoutine(probe, routine(&steps));
    EXPECT_EQ(steps, 1);  // the first step runs at once
    world.Frames(3);
    EXPECT_EQ(steps, 4);
    world.Runtime().Destroy(probe);
    world.Frames(3);
    EXPECT_EQ(steps, 5);  // stepped in the frame of the destroy request, not after
}

}  // namespace
