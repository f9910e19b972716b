/*
 * Checks the world-space bounds that colliders get from their shape, their own pose and the pose
 * of their body, and the exceptions thrown for bad arguments. The bounds tests set up poses, read
 * WorldBounds and compare centre and half size with values worked out by hand. Apart from a moving
 * body at the end they do so without stepping, because bounds must follow a pose as soon as it is
 * set.
 */
#include <cmath>
#include <ostream>
#include <stdexcept>
#include <string>

#include <glm/gtc/constants.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PhysicsTestUtil.h"
#include "engine/physics/World.h"

namespace Engine::Physics {
namespace {

using namespace Test;
using ::testing::HasSubstr;

glm::quat AboutZ(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)); }

void ExpectBounds(const Bounds& b, glm::vec3 center, glm::vec3 extents) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(b.Center()[i], center[i], 1e-4f) << "axis " << i;
        EXPECT_NEAR(b.Extents()[i], extents[i], 1e-4f) << "axis " << i;
    }
}

struct BoundsCase {
    const char* name;
    ColliderDesc desc;
    Pose owner;
    glm::vec3 center, extents;
    friend void PrintTo(const BoundsCase& c, std::ostream* os) { *os << c.name; }
};

class PhysicsStaticBounds : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(PhysicsStaticBounds, FollowOwnerPoseBeforeAnyStep) {
    const BoundsCase& c = GetParam();
    World world;
    const ColliderId id = world.AddCollider(c.desc, NoBody, c.owner);
    ExpectBounds(world.WorldBounds(id), c.center, c.extents);
}

ColliderDesc Centered(ColliderDesc d, glm::vec3 center) {
    d.center = center;
    return d;
}

// Mirroring leaves the half size positive: 1 times -1 gives 1. The sphere stays round and takes
// the largest factor, 0.5 x 4 = 2, while its centre scales per axis, from y 1 to 2. Along x the
// capsule's half length is 1 x 3 = 3 and its radius 0.5 x 2 = 1. A capsule shorter than its
// diameter, here 0.5 against 2, is bounded as a sphere of its radius.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PhysicsStaticBounds,
    ::testing::Values(
        // Half size (1, 0.5, 0.5) scaled to (1, 1.5, 0.5), turned 90 degrees about z; the centre
        // (1, 0, 0) scales to (1, 0, 0) and turns to (0, 1, 0).
        BoundsCase{"RotatedScaledBox", Centered(BoxDesc({2, 1, 1}), {1, 0, 0}), Pose{{10, 0, 0}, AboutZ(90), {1, 3, 1}},
                   {10, 1, 0}, {1.5f, 1, 0.5f}},
        BoundsCase{"MirroredBox", BoxDesc({2, 2, 2}), Pose{{0, 0, 0}, AboutZ(0), {-1, 2, 1}}, {0, 0, 0}, {1, 2, 1}},
        BoundsCase{"SphereTakesLargestScale", Centered(SphereDesc(0.5f), {0, 1, 0}), Pose{{0, 0, 0}, AboutZ(0), {1, 2, 4}},
                   {0, 2, 0}, {2, 2, 2}},
        // Length scales with x, radius with the larger of y and z.
        BoundsCase{"CapsuleAlongX", CapsuleDesc(0.5f, 2, 0), Pose{{0, 0, 0}, AboutZ(0), {3, 1, 2}}, {0, 0, 0}, {3, 1, 1}},
        BoundsCase{"ShortCapsuleIsASphere", CapsuleDesc(1, 0.5f, 1), Pose{}, {0, 0, 0}, {1, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsBodyBounds, BodyScaleAndOwnerPoseInBodyCombine) {
    World world;
    const BodyId body = world.AddBody(Kinematic(), Pose{{0, 0, 5}, AboutZ(90), {2, 2, 2}});
    // Owner one unit along the body's x, itself scaled (1, 0.5, 1): box half size (0.5, 0.25, 0.5)
    // times body scale 2 is (1, 0.5, 1), turned about z: extents (0.5, 1, 1).
    const ColliderId id = world.AddCollider(BoxDesc({1, 1, 1}), body, Pose{{1, 0, 0}, AboutZ(0), {1, 0.5f, 1}});
    // The owner's offset also takes the body's scale and turn: (1, 0, 0) doubles to (2, 0, 0),
    // turns to (0, 2, 0) and moves to (0, 2, 5).
    ExpectBounds(world.WorldBounds(id), {0, 2, 5}, {0.5f, 1, 1});

    world.SetBodyPose(body, Pose{{0, 0, 0}, AboutZ(0), {1, 1, 1}});
    ExpectBounds(world.WorldBounds(id), {1, 0, 0}, {0.5f, 0.25f, 0.5f});
    world.SetColliderPose(id, Pose{{0, 3, 0}, AboutZ(0), {1, 1, 1}});
    ExpectBounds(world.WorldBounds(id), {0, 3, 0}, {0.5f, 0.5f, 0.5f});

    // A dynamic body's colliders follow it after each step.
    BodyDesc dyn;
    // Without gravity the path is a straight line: ten steps of 0.1 s at speed 6 give x = 6, and y
    // stays at 50 plus the collider's offset of 1.
    dyn.useGravity = false;
    const BodyId mover = world.AddBody(dyn, At({0, 50, 0}));
    const ColliderId moving = world.AddCollider(SphereDesc(0.5f), mover, At({0, 1, 0}));
    world.SetVelocity(mover, {6, 0, 0});
    for (int i = 0; i < 10; ++i) world.Step(0.1f);
    ExpectBounds(world.WorldBounds(moving), {6, 51, 0}, {0.5f, 0.5f, 0.5f});
}

TEST(PhysicsErrors, BadArgumentsNameTheField) {
    World world;
    const BodyId body = world.AddBody(BodyDesc{}, Pose{});
    // Only std::invalid_argument is caught, so another exception type escapes and fails the test.
    // The message must contain the field's name.
    const auto rejects = [](auto&& call, const std::string& field) {
        try {
            call();
            ADD_FAILURE() << "no error for " << field;
        } catch (const std::invalid_argument& e) {
            EXPECT_THAT(e.what(), HasSubstr(field));
        }
    };
    ColliderDesc d = SphereDesc(-1);
    rejects([&] { world.AddCollider(d, NoBody, Pose{}); }, "radius");
    d = CapsuleDesc(0.5f, 1, 3);
    rejects([&] { world.AddCollider(d, NoBody, Pose{}); }, "axis");
    d = BoxDesc({1, -1, 1});
    rejects([&] { world.AddCollider(d, NoBody, Pose{}); }, "size");
    d = BoxDesc({1, 1, 1}, false, 32);
    rejects([&] { world.AddCollider(d, NoBody, Pose{}); }, "layer");
    rejects([&] { world.AddCollider(BoxDesc({1, 1, 1}), NoBody, At({NAN, 0, 0})); }, "pose.position");
    rejects([&] { world.AddCollider(BoxDesc({1, 1, 1}), NoBody, Pose{{0, 0, 0}, glm::quat(0, 0, 0, 0), {1, 1, 1}}); },
            "pose.rotation");
    rejects([&] { world.SetMass(body, 0); }, "mass");
    rejects([&] { world.AddImpulse(body, {INFINITY, 0, 0}); }, "impulse");
    rejects([&] { world.SetLayerCollision(0, -1, false); }, "layer");
    rejects([&] { world.Step(-1); }, "dt");
    // A rejected call must leave nothing behind; each AddCollider so far has failed.
    EXPECT_EQ(world.ColliderCount(), 0u);

    // Bad values give invalid_argument, while ids that name nothing give out_of_range. body + 1
    // has not been handed out; further down the ids belong to things since removed.
    EXPECT_THROW(world.BodyPose(body + 1), std::out_of_range);
    EXPECT_THROW(world.AddCollider(BoxDesc({1, 1, 1}), body + 1, Pose{}), std::out_of_range);
    const ColliderId c = world.AddCollider(BoxDesc({1, 1, 1}), body, Pose{});
    world.RemoveCollider(c);
    EXPECT_THROW(world.SetColliderPose(c, Pose{}), std::out_of_range);
    world.RemoveBody(body);
    EXPECT_THROW(world.Velocity(body), std::out_of_range);
}

}  // namespace
}  // namespace Engine::Physics
