// The move strategies' arithmetic: per-frame accelerations, the unnormalised fall direction, world
// forward whatever the hero's orientation, and time scale 0.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "hero/ConstantSpeedMoveStrategy.h"
#include "hero/FallMoveStrategy.h"
#include "hero/HeroMover.h"
#include "tests/support/TestWorld.h"

namespace {

using Quib::Hero::ConstantSpeedMoveStrategy;
using Quib::Hero::FallMoveStrategy;
using Quib::Hero::HeroMover;

// Runs a bare object with a HeroMover in a test world and measures how far it moves in one frame.
// Each test gets a new world, installs a strategy through SetMoveStrategy and compares the
// displacement from Step, or the reported speed, with hand-worked numbers. The world owns the
// object and the mover; the pointers only refer to them.
class MoverTest : public ::testing::Test {
protected:
    void SetUp() override {
        HeroMover::Register(Engine::TypeRegistry::Global());
        hero = &world.Runtime().CreateObject("Hero");
        mover = &hero->Add<HeroMover>();
        world.Frames(1, 0.02);
    }
    // The displacement over one frame, so at time scale 1 it should equal speed times dt on each
    // axis that moves.
    glm::vec3 Step(float dt = 0.02f) {
        const glm::vec3 before = hero->GetTransform().Position();
        world.Frames(1, dt);
        return hero->GetTransform().Position() - before;
    }
    TestSupport::TestWorld world;
    Engine::GameObject* hero = nullptr;
    HeroMover* mover = nullptr;
};

TEST_F(MoverTest, StandsStillUntilAStrategyIsInstalled) {
    EXPECT_EQ(mover->HeroCurrentSpeed(), 0.0f);
    EXPECT_EQ(Step(), glm::vec3(0.0f));
}

TEST_F(MoverTest, ConstantSpeedRunsAlongWorldForwardEvenWhenTurned) {
    hero->GetTransform().SetRotation(glm::angleAxis(glm::radians(70.0f), glm::vec3(0, 1, 0)));
    mover->SetMoveStrategy(ConstantSpeedMoveStrategy(hero->GetTransform(), 6.0f));
    const glm::vec3 d = Step();
    // 6 * 0.02 = 0.12, all of it on z in spite of the 70 degree turn.
    EXPECT_NEAR(d.z, 0.12f, 1e-5f);
    EXPECT_EQ(d.x, 0.0f);
    EXPECT_EQ(d.y, 0.0f);
    EXPECT_EQ(mover->HeroCurrentSpeed(), 6.0f);
}

TEST_F(MoverTest, FallGainsItsAccelerationOncePerFrameAlongAnUnnormalisedDirection) {
    mover->SetMoveStrategy(FallMoveStrategy(hero->GetTransform(), 6.0f, 0.5f));
    const glm::vec3 first = Step();
    // The 0.5 is added whole, not scaled by dt, and before the move: 6.5 in the first frame, 7.0
    // in the second. Down and forward each get the full speed.
    EXPECT_NEAR(first.z, 6.5f * 0.02f, 1e-5f);
    EXPECT_NEAR(first.y, -6.5f * 0.02f, 1e-5f);
    const glm::vec3 second = Step();
    EXPECT_NEAR(second.z, 7.0f * 0.02f, 1e-5f);
}

TEST_F(MoverTest, TimeScaleZeroHoldsTheHeroButTheFallStillAccelerates) {
    mover->SetMoveStrategy(FallMoveStrategy(hero->GetTransform(), 1.0f, 0.5f));
    world.Runtime().GetTime().SetTimeScale(0.0f);
    EXPECT_EQ(Step(), glm::vec3(0.0f));
    EXPECT_EQ(Step(), glm::vec3(0.0f));
    // Two held frames still add 0.5 each: 1.0, 1.5, 2.0.
    EXPECT_FLOAT_EQ(mover->HeroCurrentSpeed(), 2.0f);
}

TEST_F(MoverTest, InstallingAnotherStrategyDiscardsTheAccumulatedSpeed) {
    mover->SetMoveStrategy(FallMoveStrategy(hero->GetTransform(), 1.0f, 0.5f));
    Step();
    mover->SetMoveStrategy(ConstantSpeedMoveStrategy(hero->GetTransform(), 3.0f));
    // The fall had reached 1.5; the new strategy reports its own 3.0 at once, before another frame
    // runs.
    EXPECT_EQ(mover->HeroCurrentSpeed(), 3.0f);
}

}  // namespace
