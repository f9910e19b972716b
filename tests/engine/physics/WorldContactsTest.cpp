#include <cstddef>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "PhysicsTestUtil.h"
#include "engine/physics/World.h"

namespace Engine::Physics {
namespace {

using namespace Test;
using Events = std::vector<ContactEvent>;

ContactEvent Enter(ColliderId a, ColliderId b, bool trigger = false) { return {a, b, true, trigger}; }
ContactEvent Exit(ColliderId a, ColliderId b, bool trigger = false) { return {a, b, false, trigger}; }

// A kinematic hero (unit box) above two overlapping road boxes: A spans x 0..10, B spans x 9..19,
// both with their top at y = 0.
struct PhysicsRoad : ::testing::Test {
    // Members are initialised in the order they are declared, so the world must stay first and the
    // hero's body ahead of the collider that takes its id. No contact exists at the start: the
    // hero's right side is at x = -2.5, well short of road A at 0.
    World world;
    ColliderId roadA = world.AddCollider(BoxDesc({10, 1, 2}), NoBody, At({5, -0.5f, 0}));
    ColliderId roadB = world.AddCollider(BoxDesc({10, 1, 2}), NoBody, At({14, -0.5f, 0}));
    BodyId hero = world.AddBody(Kinematic(), At({-3, 0.5f, 0}));
    ColliderId heroBox = world.AddCollider(BoxDesc({1, 1, 1}), hero, Pose{});

    void MoveHero(glm::vec3 p) { world.SetBodyPose(hero, At(p)); }
};

TEST_F(PhysicsRoad, HeroSlidingAlongTheRoadEntersAndExitsEachBoxOnce) {
    struct Logged {
        float x;
        ContactEvent e;
    };
    std::vector<Logged> log;
    bool bothInOverlap = false;
    // Steps of 0.25 are exact in binary floating point, so x reaches 9.5 exactly and the == test
    // below works. At 9.5 the hero spans 9..10, the very stretch the two roads share.
    for (float x = -3.0f; x <= 22.0f; x += 0.25f) {
        MoveHero({x, 0.5f, 0});  // resting exactly on the road: distance 0
        for (const ContactEvent& e : StepEvents(world)) log.push_back({x, e});
        if (x == 9.5f) bothInOverlap = world.Touching(heroBox, roadA) && world.Touching(heroBox, roadB);
    }
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].e, Enter(roadA, heroBox));
    EXPECT_EQ(log[1].e, Enter(roadB, heroBox));
    EXPECT_EQ(log[2].e, Exit(roadA, heroBox));
    EXPECT_EQ(log[3].e, Exit(roadB, heroBox));
    EXPECT_FLOAT_EQ(log[0].x, -0.5f);  // edges meeting at x = 0 already touch
    EXPECT_FLOAT_EQ(log[1].x, 8.5f);
    // At x = 10.5 the hero's left side still meets the end of road A at 10, so the exit comes one
    // step later, at a gap of 0.25. Road B ends at 19 and lets go at 19.75 for the same reason.
    EXPECT_FLOAT_EQ(log[2].x, 10.75f);
    EXPECT_FLOAT_EQ(log[3].x, 19.75f);
    EXPECT_TRUE(bothInOverlap);
}

TEST_F(PhysicsRoad, MovesBetweenStepsAreTeleportsNotSweeps) {
    MoveHero({5, 0.5f, 0});
    EXPECT_EQ(StepEvents(world), Events{Enter(roadA, heroBox)});
    MoveHero({5, 0.5f, 50});  // straight past nothing; no contact in between is seen
    MoveHero({14, 3, 0});
    EXPECT_EQ(StepEvents(world), Events{Exit(roadA, heroBox)});
    MoveHero({14, 0.5f, 0});
    EXPECT_EQ(StepEvents(world), Events{Enter(roadB, heroBox)});
}

// A collider without a body that moves in small steps, as a bobbing coin does, keeps a box a little
// larger than itself in the broadphase: the contacts still begin and end where the boxes meet.
TEST_F(PhysicsRoad, AStaticTriggerMovedInSmallStepsTouchesWhereItsBoxMeets) {
    MoveHero({30, 0.5f, 0});  // alone; its top at y 1
    const ColliderId coin = world.AddCollider(BoxDesc({1, 1, 1}, true), NoBody, At({30, 3, 0}));
    EXPECT_TRUE(StepEvents(world).empty());
    std::vector<float> enters, exits;
    for (int i = 0; i <= 160; ++i) {  // down from y 3 to 1 and back up, 0.025 a step
        const float y = 3.0f - 0.025f * static_cast<float>(i <= 80 ? i : 160 - i);
        world.SetColliderPose(coin, At({30, y, 0}));
        for (const ContactEvent& e : StepEvents(world)) (e.enter ? enters : exits).push_back(y);
    }
    ASSERT_EQ(enters.size(), 1u);
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_NEAR(enters[0], 1.5f, 0.03f);  // its bottom reaches the hero's top
    EXPECT_NEAR(exits[0], 1.525f, 0.03f);
}

TEST_F(PhysicsRoad, DisabledOrRemovedCollidersLeaveWithoutExit) {
    MoveHero({9.5f, 0.5f, 0});
    EXPECT_EQ(StepEvents(world), (Events{Enter(roadA, heroBox), Enter(roadB, heroBox)}));

    world.SetColliderEnabled(heroBox, false);
    EXPECT_EQ(StepEvents(world), Events{});
    world.SetColliderEnabled(heroBox, true);
    EXPECT_EQ(StepEvents(world), (Events{Enter(roadA, heroBox), Enter(roadB, heroBox)}));

    // Off and on again between two steps while touching: a fresh Enter.
    world.SetColliderEnabled(roadA, false);
    world.SetColliderEnabled(roadA, true);
    EXPECT_EQ(StepEvents(world), Events{Enter(roadA, heroBox)});

    world.RemoveCollider(roadB);
    EXPECT_EQ(StepEvents(world), Events{});
    EXPECT_FALSE(world.HasCollider(roadB));
    EXPECT_EQ(world.ColliderCount(), 2u);

    world.RemoveBody(hero);  // the hero's box stays as a static collider: static-static is not reported
    // Unlike removing or disabling the collider, this does report an Exit, because the box itself
    // is still there and only its pair with the road has ended.
    EXPECT_EQ(StepEvents(world), Events{Exit(roadA, heroBox)});
    EXPECT_EQ(world.ColliderBody(heroBox), NoBody);
}

TEST_F(PhysicsRoad, LayerMatrixFiltersPairs) {
    world.SetLayer(heroBox, 3);
    world.SetLayer(roadA, 5);
    // The matrix is symmetric: set as (5, 3), read back as (3, 5). The pair of layer 3 with itself
    // is untouched.
    world.SetLayerCollision(5, 3, false);
    EXPECT_FALSE(world.LayersCollide(3, 5));
    EXPECT_TRUE(world.LayersCollide(3, 3));

    MoveHero({9.5f, 0.5f, 0});
    EXPECT_EQ(StepEvents(world), Events{Enter(roadB, heroBox)});
    world.SetLayerCollision(3, 5, true);  // switched while overlapping
    EXPECT_EQ(StepEvents(world), Events{Enter(roadA, heroBox)});
    world.SetLayerCollision(3, 5, false);
    EXPECT_EQ(StepEvents(world), Events{Exit(roadA, heroBox)});
    // Layers 3 and 5 are still kept apart here; the contact returns because both colliders are now
    // on layer 3, which meets itself.
    world.SetLayer(roadA, 3);
    EXPECT_EQ(StepEvents(world), Events{Enter(roadA, heroBox)});
}

TEST_F(PhysicsRoad, StaticPairsAndPairsWithinOneBodyAreNeverReported) {
    world.AddCollider(BoxDesc({1, 1, 1}), NoBody, At({5, 0, 0}));          // overlaps road A
    world.AddCollider(BoxDesc({1, 1, 1}, true), NoBody, At({5, 0.2f, 0}));  // static trigger too
    world.AddCollider(BoxDesc({0.5f, 0.5f, 0.5f}), hero, Pose{});           // inside the hero's box
    world.AddCollider(BoxDesc({0.5f, 0.5f, 0.5f}, true), hero, Pose{});
    for (int i = 0; i < 3; ++i) EXPECT_EQ(StepEvents(world), Events{});
}

struct KindCase {
    bool heroTrigger, roadTrigger, expected;
    friend void PrintTo(const KindCase& k, std::ostream* os) {
        *os << "hero " << k.heroTrigger << " road " << k.roadTrigger;
    }
};
// PhysicsRoad is already a gtest Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class PhysicsTriggerKind : public PhysicsRoad, public ::testing::WithParamInterface<KindCase> {};

TEST_P(PhysicsTriggerKind, PairIsTriggerWhenEitherColliderIs) {
    const KindCase k = GetParam();
    world.SetTrigger(heroBox, k.heroTrigger);
    world.SetTrigger(roadA, k.roadTrigger);
    MoveHero({5, 0.5f, 0});
    EXPECT_EQ(StepEvents(world), Events{Enter(roadA, heroBox, k.expected)});
    EXPECT_EQ(world.IsTrigger(roadA), k.roadTrigger);
    // Changing the kind while touching closes the old kind's pair and opens the new one.
    world.SetTrigger(roadA, !k.roadTrigger);
    // Only the road's flag is flipped. With neither a trigger, expected is false and now is true,
    // so an Exit without the flag precedes an Enter with it. With a trigger hero the pair is a
    // trigger both before and after, so nothing is reported.
    const bool now = k.heroTrigger || !k.roadTrigger;
    const Events expected = now == k.expected ? Events{} : Events{Exit(roadA, heroBox, k.expected), Enter(roadA, heroBox, now)};
    EXPECT_EQ(StepEvents(world), expected);
    MoveHero({5, 3, 0});
    EXPECT_EQ(StepEvents(world), Events{Exit(roadA, heroBox, now)});
}

INSTANTIATE_TEST_SUITE_P(Kinds, PhysicsTriggerKind,
                         ::testing::Values(KindCase{false, false, false}, KindCase{true, false, true},
                                           KindCase{false, true, true}, KindCase{true, true, true}));

// Touching means a closest distance of at most 0.01, for every pair of shape kinds.
struct GapCase {
    const char* name;
    ColliderDesc hero;
    float heroHalfHeight;  // distance from the hero's origin to its lowest point
    ColliderDesc ground;
    float groundTop;  // ground placed at the origin
    friend void PrintTo(const GapCase& c, std::ostream* os) { *os << c.name; }
};

class PhysicsTouchDistance : public ::testing::TestWithParam<GapCase> {};

TEST_P(PhysicsTouchDistance, CountsUpToTheContactOffset) {
    const GapCase& c = GetParam();
    World world;
    const ColliderId ground = world.AddCollider(c.ground, NoBody, Pose{});
    const BodyId hero = world.AddBody(Kinematic(), At({0, 10, 0}));
    const ColliderId heroCol = world.AddCollider(c.hero, hero, Pose{});
    world.Step(0.02f);
    // The gaps rise, so the contact made at -0.2 is carried along and must end at 0.012: leaving
    // has no more slack than entering. 0.008 and 0.012 stay 0.002 clear of the limit, so rounding
    // does not decide the result.
    for (float gap : {-0.2f, 0.0f, 0.008f, 0.012f, 0.1f}) {
        SCOPED_TRACE(gap);
        world.SetBodyPose(hero, At({0, c.groundTop + gap + c.heroHalfHeight, 0}));
        world.Step(0.02f);
        EXPECT_EQ(world.Touching(ground, heroCol), gap <= 0.01f);
    }
}

// A capsule's height includes its round ends: the upright one is 2 high, so its lowest point is 1
// below its origin. Lying along z, it reaches down only by its radius of 0.3.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PhysicsTouchDistance,
    ::testing::Values(GapCase{"BoxOnBox", BoxDesc({1, 1, 1}), 0.5f, BoxDesc({4, 1, 4}), 0.5f},
                      GapCase{"SphereOnBox", SphereDesc(0.5f), 0.5f, BoxDesc({4, 1, 4}), 0.5f},
                      GapCase{"UprightCapsuleOnBox", CapsuleDesc(0.3f, 2, 1), 1.0f, BoxDesc({4, 1, 4}), 0.5f},
                      GapCase{"LyingCapsuleOnSphere", CapsuleDesc(0.3f, 2, 2), 0.3f, SphereDesc(1), 1.0f},
                      GapCase{"SphereOnSphere", SphereDesc(0.25f), 0.25f, SphereDesc(2), 2.0f},
                      GapCase{"BoxOnCapsule", BoxDesc({1, 1, 1}), 0.5f, CapsuleDesc(0.5f, 3, 0), 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Engine::Physics
