/*
 * Checks when bodies fall asleep, what wakes them, and that sleeping changes neither their pose
 * nor their contacts. Most tests start from SleepingCube, whose Settle has to succeed before a
 * change is made; otherwise a body that was still awake would pass a wake check for the wrong
 * reason. The wake cases apply one change each to the settled cube and then share the same checks.
 * Exact comparisons of Pose bytes show that a sleeping body is left untouched, and the last test
 * repeats a whole run in a second World to show that sleep keeps the simulation deterministic.
 */
#include <algorithm>
#include <cstring>
#include <functional>
#include <ostream>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "PhysicsTestUtil.h"
#include "engine/physics/World.h"

namespace Engine::Physics {
namespace {

using namespace Test;

// A cube resting on a ground box, left to fall asleep, and a kinematic pusher waiting beside it.
struct SleepingCube {
    // Has to stay the first member: the initialisers below run in declaration order and call into
    // it.
    World world;
    ColliderId ground = world.AddCollider(BoxDesc({10, 1, 10}), NoBody, At({0, -0.5f, 0}));
    // Starts 0.05 m above its resting height of 0.5, so it has to land and settle before it can
    // sleep.
    BodyId cube = world.AddBody(BodyDesc{}, At({0, 0.55f, 0}));
    ColliderId box = world.AddCollider(BoxDesc({1, 1, 1}), cube, Pose{});
    // Two metres of free space lie between the pusher's right face at x -2.5 and the cube's left
    // face at -0.5, so it takes no part until it is moved.
    BodyId pusher = world.AddBody(Kinematic(), At({-3, 0.5f, 0}));
    ColliderId pusherBox = world.AddCollider(BoxDesc({1, 1, 1}), pusher, Pose{});

    // Steps until the cube sleeps (at most ten seconds); false if it never does.
    bool Settle() {
        for (int i = 0; i < 600; ++i) {
            world.Step(Dt);
            if (world.IsSleeping(cube)) return true;
        }
        return false;
    }
};

TEST(PhysicsSleep, RestingBodiesSleepKeepingPoseAndContacts) {
    SleepingCube s;
    EXPECT_FALSE(s.world.IsSleeping(s.cube));
    ASSERT_TRUE(s.Settle());
    EXPECT_FALSE(s.world.IsSleeping(s.pusher));  // kinematic bodies never sleep
    const Pose rest = s.world.BodyPose(s.cube);
    EXPECT_NEAR(rest.position.y, 0.5f, 0.01f);
    EXPECT_EQ(s.world.Velocity(s.cube), glm::vec3(0.0f));
    for (int i = 0; i < 300; ++i) {
        s.world.Step(Dt);
        // Sleeping must neither end the ground contact with an exit nor report it again with a
        // fresh enter.
        ASSERT_TRUE(s.world.Events().empty()) << "step " << i;
    }
    EXPECT_TRUE(s.world.IsSleeping(s.cube));
    EXPECT_TRUE(s.world.Touching(s.ground, s.box));
    const Pose still = s.world.BodyPose(s.cube);
    // Equal bytes mean the pose was not integrated or corrected at all in 300 steps, not merely by
    // little.
    EXPECT_EQ(std::memcmp(&rest, &still, sizeof(Pose)), 0);

    // Woken by a nudge, it slides on along the ground without leaving it.
    s.world.AddImpulse(s.cube, {0.5f, 0, 0});
    EXPECT_FALSE(s.world.IsSleeping(s.cube));
    for (int i = 0; i < 60; ++i) {
        s.world.Step(Dt);
        ASSERT_TRUE(s.world.Events().empty()) << "step " << i;
    }
    EXPECT_GT(s.world.BodyPose(s.cube).position.x, 0.02f);
    EXPECT_TRUE(s.world.Touching(s.ground, s.box));
}

// One change to a settled cube and what must follow. A false flag means the effect is not checked,
// not that it must be absent; being awake afterwards is required in all cases.
struct WakeCase {
    const char* name;
    std::function<void(SleepingCube&)> change;
    bool falls;  // loses its support (else: must move some other way, or just wake)
    bool moves;
    friend void PrintTo(const WakeCase& c, std::ostream* os) { *os << c.name; }
};

class PhysicsWake : public ::testing::TestWithParam<WakeCase> {};

TEST_P(PhysicsWake, ChangesWakeWhatTheyConcern) {
    const WakeCase& c = GetParam();
    SleepingCube s;
    ASSERT_TRUE(s.Settle());
    const glm::vec3 rest = s.world.BodyPose(s.cube).position;
    c.change(s);
    // Half a second is long enough for a fall of about 1.2 m, yet short enough that a cube which
    // was woken but has no reason to move is still awake at the check below.
    for (int i = 0; i < 30; ++i) s.world.Step(Dt);
    EXPECT_FALSE(s.world.IsSleeping(s.cube));
    const glm::vec3 now = s.world.BodyPose(s.cube).position;
    if (c.falls) {
        EXPECT_LT(now.y, rest.y - 0.2f);
    }
    if (c.moves) {
        // Measures distance in any direction, because cases lift, drop or shove the cube.
        EXPECT_GT(glm::length(now - rest), 0.02f);
    }
}

// The pusher slides in until it overlaps the cube by half a metre.
void Push(SleepingCube& s) {
    // After 40 steps the pusher is at x -1 and its face meets the cube's at -0.5. The last 10
    // steps carry that face to x 0, half a metre into where the cube was resting.
    for (int i = 1; i <= 50; ++i) {
        s.world.SetBodyPose(s.pusher, At({-3 + 0.05f * i, 0.5f, 0}));
        s.world.Step(Dt);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PhysicsWake,
    ::testing::Values(
        WakeCase{"Velocity", [](SleepingCube& s) { s.world.SetVelocity(s.cube, {0, 3, 0}); }, false, true},
        WakeCase{"Impulse", [](SleepingCube& s) { s.world.AddImpulse(s.cube, {0, 3, 0}); }, false, true},
        WakeCase{"Pose", [](SleepingCube& s) { s.world.SetBodyPose(s.cube, At({0, 2, 0})); }, false, true},
        WakeCase{"Mass", [](SleepingCube& s) { s.world.SetMass(s.cube, 3); }, false, false},
        WakeCase{"GravityOff", [](SleepingCube& s) { s.world.SetUseGravity(s.cube, false); }, false, false},
        WakeCase{"WorldGravity", [](SleepingCube& s) { s.world.SetGravity({0, 9.81f, 0}); }, false, true},
        WakeCase{"OwnColliderMoved", [](SleepingCube& s) { s.world.SetColliderPose(s.box, At({0, -0.3f, 0})); }, false, true},
        WakeCase{"GroundRemoved", [](SleepingCube& s) { s.world.RemoveCollider(s.ground); }, true, true},
        WakeCase{"GroundDisabled", [](SleepingCube& s) { s.world.SetColliderEnabled(s.ground, false); }, true, true},
        WakeCase{"GroundMovedDown", [](SleepingCube& s) { s.world.SetColliderPose(s.ground, At({0, -2, 0})); }, true, true},
        WakeCase{"GroundMadeTrigger", [](SleepingCube& s) { s.world.SetTrigger(s.ground, true); }, true, true},
        WakeCase{"GroundOnAnotherLayer",
                 [](SleepingCube& s) {
                     s.world.SetLayerCollision(0, 2, false);
                     // The cube and the ground are both on layer 0 until here, so the line before
                     // changes nothing for them and this call has to do the waking.
                     s.world.SetLayer(s.ground, 2);
                 },
                 true, true},
        WakeCase{"KinematicPush", Push, false, true},
        WakeCase{"DroppedOn",
                 [](SleepingCube& s) {
                     const BodyId top = s.world.AddBody(BodyDesc{}, At({0, 3, 0}));
                     s.world.AddCollider(BoxDesc({1, 1, 1}), top, Pose{});
                     // The top cube falls 1.5 m from its bottom at y 2.5 to the sleeping cube's
                     // top at y 1, about 34 steps, so it lands within these 40.
                     for (int i = 0; i < 40; ++i) s.world.Step(Dt);
                 },
                 false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A body asleep on another body falls when the lower one's collider goes.
TEST(PhysicsSleep, StackWakesWhenItsLowerBodyLosesItsCollider) {
    World world;
    world.AddCollider(BoxDesc({10, 1, 10}), NoBody, At({0, -0.5f, 0}));
    const BodyId lower = world.AddBody(BodyDesc{}, At({0, 0.5f, 0}));
    const ColliderId lowerBox = world.AddCollider(BoxDesc({1, 1, 1}), lower, Pose{});
    const BodyId upper = world.AddBody(BodyDesc{}, At({0, 1.5f, 0}));
    world.AddCollider(BoxDesc({1, 1, 1}), upper, Pose{});
    for (int i = 0; i < 300 && !world.IsSleeping(upper); ++i) world.Step(Dt);
    ASSERT_TRUE(world.IsSleeping(upper));
    // Both have to be asleep, so that the fall below can only come from the removal waking the
    // upper body.
    ASSERT_TRUE(world.IsSleeping(lower));
    world.RemoveCollider(lowerBox);
    for (int i = 0; i < 30; ++i) world.Step(Dt);
    // The upper cube starts at y 1.5 and has time to drop the full metre to the ground; 1.2 is far
    // below any settling movement.
    EXPECT_LT(world.BodyPose(upper).position.y, 1.2f);
}

// A kinematic body on a layer that does not meet the sleeping body's passes through without waking it.
TEST(PhysicsSleep, KinematicBodiesWakeOnlyWhatTheirLayersMeet) {
    SleepingCube s;
    // Set before settling, so that the layer change itself cannot be what wakes the cube later.
    s.world.SetLayerCollision(0, 4, false);
    s.world.SetLayer(s.pusherBox, 4);
    ASSERT_TRUE(s.Settle());
    const Pose rest = s.world.BodyPose(s.cube);
    Push(s);
    EXPECT_TRUE(s.world.IsSleeping(s.cube));
    const Pose still = s.world.BodyPose(s.cube);
    EXPECT_EQ(std::memcmp(&rest, &still, sizeof(Pose)), 0);
}

// Same calls, same results through falling asleep and waking, bit for bit.
TEST(PhysicsSleep, DeterministicThroughSleepAndWake) {
    const auto run = [] {
        World world;
        world.AddCollider(BoxDesc({20, 1, 20}), NoBody, At({0, -0.5f, 0}));
        std::vector<BodyId> cubes;
        for (int i = 0; i < 5; ++i) {
            // Each cube sits 0.4 m further along x than the one below. The upper four average 1.0
            // m from the bottom cube's centre, past its edge at 0.5, so the stack cannot stand as
            // placed and the run includes a collapse before anything sleeps.
            cubes.push_back(world.AddBody(BodyDesc{}, Pose{{0.4f * i, 0.6f + 1.05f * i, 0}, glm::quat(glm::vec3(0, 0.3f * i, 0)), glm::vec3(1)}));
            world.AddCollider(BoxDesc({1, 1, 1}), cubes.back(), Pose{});
        }
        std::vector<ContactEvent> events;
        std::vector<int> sleeping;
        for (int step = 0; step < 900; ++step) {
            // Comes late enough for cubes to have fallen asleep, so the run also covers waking.
            if (step == 500) world.AddImpulse(cubes[4], {2, 0, 1});
            world.Step(Dt);
            events.insert(events.end(), world.Events().begin(), world.Events().end());
            // Adds five entries per step, one per cube, which the count after the runs relies on.
            for (BodyId b : cubes) sleeping.push_back(world.IsSleeping(b) ? 1 : 0);
        }
        std::vector<Pose> poses;
        for (BodyId b : cubes) poses.push_back(world.BodyPose(b));
        return std::tuple(events, sleeping, poses);
    };
    const auto [eventsA, sleepingA, posesA] = run();
    const auto [eventsB, sleepingB, posesB] = run();
    EXPECT_EQ(eventsA, eventsB);
    EXPECT_EQ(sleepingA, sleepingB);
    // The first 5 * 500 = 2500 entries cover steps 0 to 499, all before the impulse. Without a
    // sleeper among them the test would not exercise sleep at all.
    EXPECT_GT(std::count(sleepingA.begin(), sleepingA.begin() + 5 * 500, 1), 0);  // asleep before the impulse
    // Must hold before the byte comparison, which reads posesA.size() elements from both vectors.
    ASSERT_EQ(posesA.size(), posesB.size());
    EXPECT_EQ(std::memcmp(posesA.data(), posesB.data(), posesA.size() * sizeof(Pose)), 0);
}

}  // namespace
}  // namespace Engine::Physics
