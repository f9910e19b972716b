// The hero as players meet it: it waits for the first tap, jumps into a run at `speed`, steers
// only after 0.3 s, slides under the finger within the clamp, speeds up on an acceleration
// message, and falls when killed.
#include <gtest/gtest.h>

#include <typeinfo>

#include "engine/anim/components/Animator.h"
#include "hero/ConstantSpeedMoveStrategy.h"
#include "hero/FallMoveStrategy.h"
#include "hero/HeroAnimator.h"
#include "hero/HeroKiller.h"
#include "hero/SlideWithModelRotationSlideStrategy.h"
#include "hero/SplineFollowMoveStrategy.h"
#include "engine/spline/components/SplineComponent.h"
#include "engine/spline/components/SplineFollowerComponent.h"
#include "kit/bus/GameEventsMessages.h"
#include "kit/bus/InteractiveMessages.h"
#include "kit/bus/MessageExtension.h"
#include "kit/bus/ServiceMessages.h"
#include "tests/hero/HeroWorld.h"
#include "tests/support/AllocationCounter.h"

namespace {

using HeroTest::HeroWorld;
using Zelmaron::MessageExtension;

// The checks follow one timeline: standing, the press, a run-up in which drags are ignored, then
// steering. A frame lasts 1/60 s, so the 12 move frames come to 0.2 s, which keeps the whole drag
// short of the 0.3 s mark.
TEST(HeroRunTest, WaitsForTheTapThenRunsStraightBeforeItSteers) {
    HeroWorld w;
    const float speed = w.Settings().Speed();
    // With a speed of zero the later speed and distance checks would hold for a hero that stood
    // still, so the test stops here in that case.
    ASSERT_GT(speed, 0.0f);

    // Before the tap: standing, and drags do nothing. (The drag's first press is the tap.)
    w.Frames(30);
    EXPECT_EQ(w.Hero().GetTransform().Position().z, 0.0f);
    EXPECT_EQ(w.Mover().HeroCurrentSpeed(), 0.0f);

    w.Frame({HeroTest::Down(270)});  // the first press starts the run
    // The start position is read after the press frame, so the distance checked below covers just
    // the 12 move frames.
    const float z0 = w.Hero().GetTransform().Position().z;
    for (int i = 1; i <= 12; ++i) w.Frame({HeroTest::Move(270.0f + 10.0f * static_cast<float>(i))});  // 0.2 s of dragging
    EXPECT_EQ(w.SlideX(), 0.0f) << "no steering during the run-up";
    EXPECT_FLOAT_EQ(w.Mover().HeroCurrentSpeed(), speed);
    EXPECT_NEAR(w.Hero().GetTransform().Position().z - z0, speed * 12.0f / 60.0f, 1e-3f);
    // The finger lifts at 390, where the last move left it (270 + 12 * 10), so the release adds no
    // movement of its own.
    w.Frame({HeroTest::Up(390)});

    w.Seconds(0.2);  // past 0.3 s: the turning strategy is installed
    // typeid looks at the strategy object behind the reference, so this tells which kind is
    // installed rather than how it behaves.
    EXPECT_EQ(typeid(w.Slider().CurrentStrategy()), typeid(Quib::Hero::SlideWithModelRotationSlideStrategy));
    w.Drag(200, 60, 6);
    EXPECT_GT(w.SlideX(), 0.0f) << "a drag to the right slides right";
    w.Drag(100, 2000, 20);  // far beyond the clamp
    // The clamp is a pair of x limits, left in x and right in y, so a drag to the right stops at
    // y.
    EXPECT_FLOAT_EQ(w.SlideX(), w.Settings().DefaultClamp().y);
    EXPECT_EQ(w.Hero().GetTransform().Position().x, 0.0f) << "the root keeps running straight";
}

TEST(HeroRunTest, AccelerationRaisesTheSpeedForItsDurationThenRestoresTheBaseSpeed) {
    HeroWorld w;
    const float speed = w.Settings().Speed();
    w.Tap();
    w.Seconds(0.5);
    MessageExtension::Publish(Quib::Interactive::Message::AccelerationMessage(2.0f, 3.0));
    // No frame has run since the message was published, so the new speed must be set during the
    // publish call itself.
    EXPECT_FLOAT_EQ(w.Mover().HeroCurrentSpeed(), speed + 2.0f);
    w.Seconds(2.9);
    EXPECT_FLOAT_EQ(w.Mover().HeroCurrentSpeed(), speed + 2.0f);
    w.Seconds(0.2);
    EXPECT_FLOAT_EQ(w.Mover().HeroCurrentSpeed(), speed);
}

TEST(HeroRunTest, ASecondPressDoesNotRestartTheRun) {
    HeroWorld w;
    int starts = 0;
    // The subscription is made before the first tap, so the start from that tap is counted as
    // well; a restart by the second one would make the count 2.
    auto s = MessageExtension::Receive<Code::Quib::GameEvents::Messages::TapToPlayEndedMessage>().Subscribe(
        [&](const auto&) { ++starts; });
    w.Tap();
    w.Seconds(0.5);
    w.Tap();
    w.Seconds(0.5);
    EXPECT_EQ(starts, 1);
}

// The killer is built by hand on the world's own mover, slider and animator, so one call to Kill
// can be watched without an obstacle, rope or gap to cause it.
TEST(HeroRunTest, KillFallsAtTheCurrentSpeedStopsSteeringAndReportsTheLossOnce) {
    HeroWorld w;
    w.Tap();
    w.Seconds(0.5);
    std::vector<bool> ends;
    auto s = MessageExtension::Receive<Zelmaron::Service::Message::EndGameMessage>().Subscribe(
        [&](const auto& m) { ends.push_back(m.IsWin()); });
    auto& animator = *w.Hero().GetInChildren<Quib::Hero::HeroAnimator>();
    Quib::Hero::HeroKiller killer(w.Settings(), w.Mover(), w.Slider(), animator);
    const float speed = w.Mover().HeroCurrentSpeed();
    killer.Kill();
    EXPECT_EQ(ends, std::vector<bool>{false});  // inside the call
    EXPECT_EQ(typeid(w.Mover().CurrentStrategy()), typeid(Quib::Hero::FallMoveStrategy));
    // The strategy has changed but the speed has not: the fall takes over the forward speed that
    // the hero had when it was killed.
    EXPECT_FLOAT_EQ(w.Mover().HeroCurrentSpeed(), speed);
    const glm::vec3 before = w.Hero().GetTransform().Position();
    const float slide = w.SlideX();
    // The drag does two jobs: it tries to steer the falling hero, and the frames it takes let the
    // fall lower the position checked below.
    w.Drag(200, 200, 5);
    EXPECT_EQ(w.SlideX(), slide);
    EXPECT_LT(w.Hero().GetTransform().Position().y, before.y);
    EXPECT_EQ(ends.size(), 1u);
}

// The expected steps show the order of work in a frame: the acceleration is added first, then the
// hero moves at the new speed. It is added whole, not scaled by the frame time, so frame n moves
// at speed / 2 + n * acceleration.
TEST(HeroRunTest, TheRopeStartsAtHalfTheSpeedAndGainsItsAccelerationEveryFrame) {
    // The rope is straight, level and starts at z 0, so the distance travelled along it equals the
    // hero's z, which the last check relies on.
    nlohmann::json rope = {{"name", "Rope"}, {"components", {{{"type", "Spline"}, {"points", {{0, 2, 0}, {0, 2, 100}}}}}}};
    HeroWorld w(nlohmann::json::array({rope}));
    auto* follower = w.Hero().Get<Engine::Splines::SplineFollowerComponent>();
    ASSERT_NE(follower, nullptr);
    follower->SetSpline(w.Runtime().Find("Rope")->Get<Engine::Splines::SplineComponent>());
    follower->SetEnabled(true);
    follower->Restart(0.0f);
    // This frame runs before the rope strategy is set, so the starting distance is read with none
    // of the rope's acceleration applied yet.
    w.Frame();
    const float speed = w.Settings().Speed();
    const float acceleration = w.Settings().RopeAcceleration();
    w.Mover().SetMoveStrategy(Quib::Hero::SplineFollowMoveStrategy(*follower, w.Settings()));
    const float d0 = follower->Distance();
    w.Frame();
    const float d1 = follower->Distance();
    w.Frame();
    const float d2 = follower->Distance();
    const float dt = static_cast<float>(HeroWorld::Dt);
    EXPECT_NEAR(d1 - d0, (speed * 0.5f + acceleration) * dt, 1e-4f);
    EXPECT_NEAR(d2 - d1, (speed * 0.5f + 2 * acceleration) * dt, 1e-4f);
    EXPECT_NEAR(w.Hero().GetTransform().Position().z, d2, 1e-3f) << "the follower places the hero on the rope";
}

// No frame runs between the calls, so the animator gets no update in which it could use up a
// trigger. What is read is therefore just what the operations set and cleared: Walk and Fly(true)
// clear what was pending, while FastJump and FinishDance leave it alone.
TEST(HeroAnimatorTest, WhichOperationsClearPendingTriggers) {
    HeroWorld w;
    auto& hero = *w.Hero().GetInChildren<Quib::Hero::HeroAnimator>();
    auto& controller = *w.Hero().GetInChildren<Engine::Anim::Animator>();
    hero.Sew();
    hero.Walk();
    EXPECT_FALSE(controller.GetBool("SewTrigger"));
    EXPECT_TRUE(controller.GetBool("WalkTrigger"));
    hero.FastJump();
    hero.FinishDance();
    EXPECT_TRUE(controller.GetBool("FastJumpTrigger"));
    EXPECT_TRUE(controller.GetBool("FinishDanceTrigger"));
    EXPECT_TRUE(controller.GetBool("WalkTrigger"));  // jump and dance add on top
    hero.Fly(true);
    EXPECT_FALSE(controller.GetBool("FastJumpTrigger"));
    EXPECT_TRUE(controller.GetBool("FlyBool"));
    hero.Fly(false);
    EXPECT_FALSE(controller.GetBool("FlyBool"));
}

TEST(HeroSettingsTest, ClampBottomPointAndMaterialsInTurn) {
    HeroWorld w;
    auto& s = w.Settings();
    EXPECT_EQ(s.Clamp(), s.DefaultClamp());
    s.SetNewClamp({-5.0f, 1.5f});
    EXPECT_EQ(s.Clamp(), glm::vec2(-5.0f, 1.5f));
    // Narrowing the current clamp must leave the default intact, since the default is what gets
    // restored later.
    EXPECT_NE(s.DefaultClamp(), s.Clamp());
    EXPECT_NEAR(s.HeroBottomPointPosition().y, 0.0f, 1e-4f);  // the collider rests on the road

    const auto* materials = s.RandomMaterialsAsset();
    ASSERT_NE(materials, nullptr);
    const auto& list = materials->Materials();
    ASSERT_GE(list.size(), 3u);
    std::vector<const void*> seen;
    // Two more draws than there are materials make the sequence wrap. With 3 materials there are 5
    // draws, and draws 3 and 4 must give the same pointers as draws 0 and 1.
    for (std::size_t i = 0; i < list.size() + 2; ++i) seen.push_back(s.RandomMaterial().get());
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], seen[i % list.size()]);
}

}  // namespace

namespace {

// Counts heap allocations over 60 frames, one second of running, while the finger keeps moving so
// that the steering code is part of what is measured.
TEST(HeroRunTest, ASteadyRunningFrameAllocatesNothing) {
    HeroTest::HeroWorld w;
    w.Tap();
    w.Seconds(1.0);
    w.Frame({HeroTest::Down(200)});
    for (int i = 0; i < 30; ++i) w.Frame({HeroTest::Move(200.0f + static_cast<float>(i % 7))});  // warm up while dragging
    // This list is built before the counter starts and reused with a new x in each pass, so the
    // test's own input adds nothing to the count.
    std::vector<Engine::Input::InputEvent> drag{HeroTest::Move(200.0f)};
    const TestSupport::AllocationCounter allocations;
    for (int i = 0; i < 60; ++i) {
        // The x cycles through 200 to 206, which gives the slider a fresh delta in each frame.
        drag[0].position.x = 200.0f + static_cast<float>(i % 7);
        w.Frame(drag);
    }
    EXPECT_EQ(allocations.Count(), 0u);
}

}  // namespace
