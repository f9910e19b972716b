#include <cmath>
#include <functional>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "PhysicsTestUtil.h"
#include "engine/physics/World.h"
#include "tests/support/AllocationCounter.h"

namespace Engine::Physics {
namespace {

using namespace Test;
using Events = std::vector<ContactEvent>;

// A dynamic body that cannot turn: a unit cube with a thin leg below it (0.2 x 1 x 0.2, centred
// one metre down), standing on the ground on its leg, its origin 1.5 m up.
struct LeggedBody {
    World world;
    ColliderId ground = world.AddCollider(BoxDesc({10, 1, 10}), NoBody, At({0, -0.5f, 0}));
    BodyId body = world.AddBody(BodyDesc{.freezeRotation = {true, true, true}}, At({0, 1.6f, 0}));
    ColliderId cube = world.AddCollider(BoxDesc({1, 1, 1}), body, Pose{});
    ColliderId leg = world.AddCollider(BoxDesc({0.2f, 1, 0.2f}), body, At({0, -1, 0}));

    float Height() const { return world.BodyPose(body).position.y; }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step(Dt);
    }
};

struct LegCase {
    const char* name;
    std::function<void(LeggedBody&)> change;
    float height;  // where the body comes to rest after the change
    friend void PrintTo(const LegCase& c, std::ostream* os) { *os << c.name; }
};

class PhysicsBodyCollider : public ::testing::TestWithParam<LegCase> {};

// Each change of one of a body's colliders reaches the body's response, also from asleep.
TEST_P(PhysicsBodyCollider, ChangeReshapesTheBody) {
    const LegCase& c = GetParam();
    LeggedBody b;
    b.Steps(300);
    ASSERT_TRUE(b.world.IsSleeping(b.body));
    ASSERT_NEAR(b.Height(), 1.5f, 0.02f);
    c.change(b);
    b.Steps(120);
    EXPECT_NEAR(b.Height(), c.height, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PhysicsBodyCollider,
    ::testing::Values(
        LegCase{"LegMovedUp", [](LeggedBody& b) { b.world.SetColliderPose(b.leg, At({0, -0.75f, 0})); }, 1.25f},
        LegCase{"LegLengthened",
                [](LeggedBody& b) {
                    ColliderDesc d = b.world.Desc(b.leg);
                    d.size.y = 2;
                    b.world.SetColliderDesc(b.leg, d);
                },
                2.0f},
        LegCase{"LegScaled", [](LeggedBody& b) { b.world.SetColliderPose(b.leg, Pose{{0, -1, 0}, {1, 0, 0, 0}, {1, 2, 1}}); }, 2.0f},
        LegCase{"LegDisabled", [](LeggedBody& b) { b.world.SetColliderEnabled(b.leg, false); }, 0.5f},
        LegCase{"LegMadeTrigger", [](LeggedBody& b) { b.world.SetTrigger(b.leg, true); }, 0.5f},
        LegCase{"LegOnAnotherLayer",
                [](LeggedBody& b) {
                    b.world.SetLayerCollision(0, 3, false);
                    b.world.SetLayer(b.leg, 3);
                },
                0.5f},
        LegCase{"LegRemoved", [](LeggedBody& b) { b.world.RemoveCollider(b.leg); }, 0.5f},
        LegCase{"LegMadeStatic", [](LeggedBody& b) { b.world.SetColliderBody(b.leg, NoBody, At({0, -1, 0})); }, 0.5f},
        LegCase{"SecondLegAdded", [](LeggedBody& b) { b.world.AddCollider(BoxDesc({0.2f, 2, 0.2f}), b.body, At({0.3f, -1, 0})); }, 2.0f},
        LegCase{"BodyScaled",
                [](LeggedBody& b) {
                    b.world.SetBodyPose(b.body, Pose{{0, 3.1f, 0}, {1, 0, 0, 0}, {1, 2, 1}});
                },
                3.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// A kinematic body (a runner) whose collider slides sideways every step, in and out of a trigger
// and across two road boxes: contacts follow the collider, and once the pairs have been seen,
// steering allocates nothing.
TEST(PhysicsBodyColliders, SlidingColliderFollowsAndAllocatesNothing) {
    World world;
    const ColliderId left = world.AddCollider(BoxDesc({2, 1, 100}), NoBody, At({-1, -0.5f, 0}));
    const ColliderId right = world.AddCollider(BoxDesc({2, 1, 100}), NoBody, At({1.01f, -0.5f, 0}));
    const ColliderId gate = world.AddCollider(BoxDesc({0.5f, 2, 100}, true), NoBody, At({1.7f, 1, 0}));
    const BodyId hero = world.AddBody(Kinematic(), At({0, 0, -40}));
    const ColliderId slide = world.AddCollider(BoxDesc({0.5f, 1, 0.5f}), hero, At({0, 0.5f, 0}));
    int step = 0;
    const auto advance = [&] {
        const float t = static_cast<float>(step++);
        world.SetBodyPose(hero, At({0, 0, -40 + 0.01f * t}));
        world.SetColliderPose(slide, At({1.5f * std::sin(0.1f * t), 0.5f, 0}));
        world.Step(Dt);
    };
    Events log;
    for (int i = 0; i < 63; ++i) {  // one full swing
        advance();
        log.insert(log.end(), world.Events().begin(), world.Events().end());
    }
    EXPECT_EQ(log, (Events{{left, slide, true, false},
                           {right, slide, true, false},
                           {left, slide, false, false},
                           {gate, slide, true, true},
                           {gate, slide, false, true},
                           {left, slide, true, false},
                           {right, slide, false, false},
                           {right, slide, true, false}}))
        << "from the middle out to the gate, back over the middle to the left, and back to the middle";
    EXPECT_EQ(TestSupport::AllocationsPerCall(630, advance), 0.0);
}

}  // namespace
}  // namespace Engine::Physics
