/*
 * Checks how bodies in a World move and collide over fixed steps: free fall, impulses, kinematic
 * and disabled states, frozen axes, triggers, layers and repeatability. No World is shared between
 * tests. A test adds bodies, attaches colliders to them or to NoBody for fixed ones, then calls
 * Step and reads back poses, velocities and contact events. Events() holds the latest step's
 * events alone, so a test that needs a history appends them after each Step. Sixty steps of Dt
 * make one second, and box sizes are full extents, so a box one metre high centred at y -0.5 has
 * its top at y 0.
 */
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "PhysicsTestUtil.h"
#include "engine/physics/World.h"

namespace Engine::Physics {
namespace {

using namespace Test;

TEST(PhysicsBodies, DynamicCubeFallsTakesImpulsesAndStopsWhenKinematic) {
    World world;
    BodyDesc desc;
    desc.mass = 2.0f;
    const BodyId cube = world.AddBody(desc, At({0, 100, 0}));
    world.AddCollider(BoxDesc({1, 1, 1}), cube, Pose{});
    for (int i = 0; i < 60; ++i) world.Step(Dt);
    EXPECT_NEAR(world.Velocity(cube).y, -9.81f, 1e-3f);
    // The exact fall is 4.905 m. The tolerance leaves room for stepwise integration: updating
    // velocity before position would give about 4.987 m, 0.082 off.
    EXPECT_NEAR(world.BodyPose(cube).position.y, 100.0f - 0.5f * 9.81f, 0.1f);

    world.AddImpulse(cube, {4, 0, 0});  // 2 m/s on a 2 kg body
    EXPECT_NEAR(world.Velocity(cube).x, 2.0f, 1e-5f);
    world.Step(Dt);
    EXPECT_NEAR(world.BodyPose(cube).position.x, 2.0f * Dt, 1e-4f);

    world.SetKinematic(cube, true);
    const Pose held = world.BodyPose(cube);
    for (int i = 0; i < 10; ++i) world.Step(Dt);
    EXPECT_EQ(world.BodyPose(cube).position, held.position);
    // Becoming kinematic drops the velocity, here both the sideways 2 m/s and the speed of the
    // fall.
    EXPECT_EQ(world.Velocity(cube), glm::vec3(0.0f));
    world.AddImpulse(cube, {0, 100, 0});  // no effect on a kinematic body
    world.SetKinematic(cube, false);
    world.Step(Dt);
    EXPECT_LT(world.BodyPose(cube).position.y, held.position.y);
    // One step of gravity from rest, about -0.16 m/s. A stored impulse would show up here as +50
    // m/s (100 / 2 kg), and a remembered fall as more than 9 m/s downwards.
    EXPECT_NEAR(world.Velocity(cube).y, -9.81f * Dt, 1e-4f);
}

TEST(PhysicsBodies, ADisabledBodyHoldsStillOutOfEveryPairAndComesBackWherePlaced) {
    World world;
    const ColliderId ground = world.AddCollider(BoxDesc({10, 1, 10}), NoBody, At({0, -0.5f, 0}));
    const BodyId cube = world.AddBody(BodyDesc{}, At({0, 0.5f, 0}));
    const ColliderId box = world.AddCollider(BoxDesc({1, 1, 1}), cube, Pose{});
    world.Step(Dt);
    ASSERT_TRUE(world.Touching(ground, box));
    // A second cube where the first one is: it falls through it while that one is disabled.
    const BodyId other = world.AddBody(BodyDesc{}, At({0, 2, 0}));
    world.AddCollider(BoxDesc({1, 1, 1}), other, Pose{});

    const glm::vec3 held = world.BodyPose(cube).position;
    // Gives the cube a speed that disabling has to clear; the velocity is expected to read zero
    // afterwards.
    world.SetVelocity(cube, {0, 5, 0});
    world.SetBodyEnabled(cube, false);
    EXPECT_FALSE(world.IsBodyEnabled(cube));
    for (int i = 0; i < 60; ++i) {
        world.Step(Dt);
        // Checked after each step because the next one replaces the events. It rules out an exit
        // for the ground contact as well as an enter with the falling cube.
        for (const ContactEvent& e : world.Events()) EXPECT_TRUE(e.a != box && e.b != box) << "an event of the disabled cube";
    }
    EXPECT_FALSE(world.Touching(ground, box)) << "left without an exit";
    EXPECT_EQ(world.BodyPose(cube).position, held);
    EXPECT_EQ(world.Velocity(cube), glm::vec3(0.0f));
    EXPECT_NEAR(world.BodyPose(other).position.y, 0.5f, 0.05f) << "the other cube rests on the ground, not on the disabled one";

    // Placed while still disabled, and at x 3 to stay clear of the other cube now resting at x 0.
    // The drop of 2.5 m takes about 0.7 s, well inside the 90 steps.
    world.SetBodyPose(cube, At({3, 3, 0}));
    world.SetBodyEnabled(cube, true);
    std::vector<ContactEvent> events;
    for (int i = 0; i < 90; ++i) {
        world.Step(Dt);
        events.insert(events.end(), world.Events().begin(), world.Events().end());
    }
    EXPECT_NEAR(world.BodyPose(cube).position.x, 3.0f, 1e-3f);
    EXPECT_NEAR(world.BodyPose(cube).position.y, 0.5f, 0.05f);
    // An assert rather than an expect, since front() on an empty vector is undefined.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), (ContactEvent{ground, box, true, false})) << "a fresh enter on the ground";
}

TEST(PhysicsBodies, GravitySwitchAndFrozenAxes) {
    World world;
    BodyDesc desc;
    desc.useGravity = false;
    desc.freezePosition = {false, true, false};
    const BodyId b = world.AddBody(desc, At({0, 5, 0}));
    world.AddCollider(SphereDesc(0.5f), b, Pose{});
    world.SetVelocity(b, {1, 3, 0});
    // The frozen y component is removed as soon as the velocity is set, before any step runs.
    EXPECT_EQ(world.Velocity(b), glm::vec3(1, 0, 0));
    for (int i = 0; i < 30; ++i) world.Step(Dt);
    EXPECT_NEAR(world.BodyPose(b).position.x, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(world.BodyPose(b).position.y, 5.0f);

    world.SetFreeze(b, {false, false, false}, {false, false, false});
    world.SetUseGravity(b, true);
    world.SetGravity({0, -2, 0});
    world.Step(Dt);
    // Exactly one step of the new gravity, about -0.033 m/s, so nothing built up on the y axis
    // while it was frozen.
    EXPECT_NEAR(world.Velocity(b).y, -2.0f * Dt, 1e-5f);
}

TEST(PhysicsBodies, SolidContactsPushTriggersDoNot) {
    World world;
    const ColliderId road = world.AddCollider(BoxDesc({10, 1, 10}), NoBody, At({0, -0.5f, 0}));
    // The gate spans y 2.5 to 3.5. The cube reaches it with its centre near y 4 and leaves it near
    // y 2, so the trigger's enter and exit both come before the road's enter.
    const ColliderId gate = world.AddCollider(BoxDesc({4, 1, 4}, true), NoBody, At({0, 3, 0}));
    const BodyId cube = world.AddBody(BodyDesc{}, At({0, 6, 0}));
    const ColliderId box = world.AddCollider(BoxDesc({1, 1, 1}), cube, Pose{});

    std::vector<ContactEvent> log;
    for (int i = 0; i < 180; ++i)
        for (const ContactEvent& e : StepEvents(world, Dt)) log.push_back(e);
    // Comparing the whole log also proves that resting on the road adds no further enter or exit
    // in the remaining steps.
    EXPECT_EQ(log, (std::vector<ContactEvent>{{gate, box, true, true},
                                              {gate, box, false, true},
                                              {road, box, true, false}}));
    EXPECT_NEAR(world.BodyPose(cube).position.y, 0.5f, 0.02f);
    EXPECT_NEAR(world.Velocity(cube).y, 0.0f, 0.05f);
    EXPECT_TRUE(world.Touching(road, box));

    // Layers that do not meet do not push either: the cube falls through the road.
    world.SetLayer(road, 2);
    world.SetLayerCollision(0, 2, false);
    for (int i = 0; i < 30; ++i) world.Step(Dt);
    // Half a second of free fall is about 1.2 m, which takes the centre from 0.5 to roughly -0.7,
    // inside the road.
    EXPECT_LT(world.BodyPose(cube).position.y, -0.5f);
}

TEST(PhysicsBodies, KinematicBodyPushesDynamicOnesAndCarriesItsColliders) {
    World world;
    const BodyId pusher = world.AddBody(Kinematic(), At({0, 0.5f, 0}));
    const ColliderId wall = world.AddCollider(BoxDesc({1, 2, 4}), pusher, Pose{});
    const BodyId cube = world.AddBody(BodyDesc{}, At({1.2f, 0.5f, 0}));
    world.SetUseGravity(cube, false);
    world.AddCollider(BoxDesc({1, 1, 1}), cube, Pose{});
    for (int i = 1; i <= 30; ++i) {
        // The pusher is moved by setting its pose before each step, 0.05 m at a time. Its right
        // face starts at x 0.5 and the cube's left face at 0.7, so they meet after about four
        // steps.
        world.SetBodyPose(pusher, At({0.05f * i, 0.5f, 0}));
        world.Step(Dt);
    }
    // The pusher ends at x 1.5 with its right face at 2.0, so the cube's centre has to be beyond
    // that face.
    EXPECT_GT(world.BodyPose(cube).position.x, 1.5f + 0.5f);
    EXPECT_NEAR(world.WorldBounds(wall).Center().x, 1.5f, 1e-5f);
}

// Layers are checked per collider inside a body, not only per body.
TEST(PhysicsBodies, EachColliderOfABodyKeepsItsOwnLayer) {
    World world;
    world.SetLayerCollision(0, 2, false);
    const ColliderId ground = world.AddCollider(BoxDesc({10, 1, 10}), NoBody, At({0, -0.5f, 0}));
    const BodyId body = world.AddBody(BodyDesc{}, At({0, 3, 0}));
    const ColliderId main = world.AddCollider(BoxDesc({1, 1, 1}, false, 1), body, Pose{});
    // The foot reaches 1.5 m below the body's origin. If it met the ground the body would rest at
    // y 1.5 instead of 0.5.
    const ColliderId foot = world.AddCollider(BoxDesc({1, 1, 1}, false, 2), body, At({0, -1, 0}));
    std::vector<ContactEvent> log;
    for (int i = 0; i < 150; ++i)
        for (const ContactEvent& e : StepEvents(world, Dt)) log.push_back(e);
    // The foot passes into the ground; the main box carries the body.
    EXPECT_NEAR(world.BodyPose(body).position.y, 0.5f, 0.02f);
    EXPECT_EQ(log, (std::vector<ContactEvent>{{ground, main, true, false}}));
    EXPECT_FALSE(world.Touching(ground, foot));
}

// Same calls, same results, bit for bit.
TEST(PhysicsBodies, DeterministicRunToRun) {
    // What a run leaves behind for comparison: the final pose of each cube and the events of all
    // steps in order.
    struct Record {
        std::vector<Pose> poses;
        std::vector<ContactEvent> events;
    };
    const auto run = [] {
        World world;
        world.AddCollider(BoxDesc({20, 1, 20}), NoBody, At({0, -0.5f, 0}));
        // Triggers at x 0, 2, 4 and 6 lie along the hero's path, so the log holds trigger pairs as
        // well as solid ones.
        for (int i = 0; i < 4; ++i) world.AddCollider(BoxDesc({1, 1, 1}, true), NoBody, At({2.0f * i, 0.5f, 0}));
        std::vector<BodyId> cubes;
        for (int i = 0; i < 6; ++i) {
            // Spaced, shifted and tilted a little more with each index, so the pile tumbles and
            // many contacts interact instead of settling symmetrically.
            const BodyId b = world.AddBody(BodyDesc{}, Pose{{0.3f * i, 1.0f + 1.1f * i, 0.1f * i}, glm::quat(glm::vec3(0.1f * i, 0, 0.2f)), glm::vec3(1)});
            world.AddCollider(i % 2 ? BoxDesc({1, 1, 1}) : SphereDesc(0.5f), b, Pose{});
            cubes.push_back(b);
        }
        const BodyId hero = world.AddBody(Kinematic(), At({-3, 0.5f, 0}));
        world.AddCollider(CapsuleDesc(0.4f, 1.0f, 1), hero, Pose{});
        Record r;
        for (int step = 0; step < 240; ++step) {
            // The hero travels from x -3 to 8.95 over the 240 steps, passing through the place
            // where the cubes come down.
            world.SetBodyPose(hero, At({-3 + 0.05f * step, 0.5f, 0}));
            if (step == 50) world.AddImpulse(cubes[2], {3, 2, 1});
            world.Step(Dt);
            r.events.insert(r.events.end(), world.Events().begin(), world.Events().end());
        }
        for (BodyId b : cubes) r.poses.push_back(world.BodyPose(b));
        return r;
    };
    const Record a = run();
    const Record b = run();
    // Without this, two runs that reported nothing would compare equal and prove nothing.
    EXPECT_FALSE(a.events.empty());
    EXPECT_EQ(a.events, b.events);
    ASSERT_EQ(a.poses.size(), b.poses.size());
    for (std::size_t i = 0; i < a.poses.size(); ++i) {
        // Compares bytes because float equality treats 0.0 and -0.0 as the same.
        EXPECT_EQ(std::memcmp(&a.poses[i].position, &b.poses[i].position, sizeof(glm::vec3)), 0);
        EXPECT_EQ(std::memcmp(&a.poses[i].rotation, &b.poses[i].rotation, sizeof(glm::quat)), 0);
    }
}

}  // namespace
}  // namespace Engine::Physics
