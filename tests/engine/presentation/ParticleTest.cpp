// The particle system component: set-ups inline or from an asset, copies that run on their own,
// world-space particles for drawing, and destruction mid-playback.
#include <gtest/gtest.h>

#include "engine/fx/ParticleRun.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/components/ParticleSystemComponent.h"
#include "tests/engine/presentation/PresentationWorld.h"

using namespace PresentationTest;
using Engine::Fx::ParticleSystemComponent;

namespace {

// Eight still particles at the emitter, living one second.
const json kBurst = {{"looping", false},     {"duration", 0.5},     {"rateOverTime", 0},
                     {"startSpeed", 0},      {"startLifetime", 1},  {"bursts", {{{"time", 0}, {"count", 8}}}},
                     {"shape", {{"type", "point"}}}};

}  // namespace

TEST(ParticleSystemComponentTest, CopiesAreIndependentAndDrawInWorldSpace) {
    json setup = kBurst;
    setup["type"] = "ParticleSetup";
    World world(json::array({Obj("Collect", {{{"type", "ParticleSystem"}, {"config", "fx/collect.json"}}},
                                 {{"position", {1, 0, 0}}}),
                             Obj("Template", {{{"type", "ParticleSystem"}, {"config", kBurst}, {"playOnCreate", false}}})}),
                {{"fx/collect.json", setup}});
    auto& original = world.Get<ParticleSystemComponent>("Collect");
    world.Frames(1);
    EXPECT_EQ(original.AliveCount(), 8u);
    EXPECT_FALSE(world.Get<ParticleSystemComponent>("Template").IsPlaying());  // the component's flag wins

    // The stack's use: copy the effect and play the copy somewhere else.
    Engine::GameObject& copyObject = world.Runtime().Copy(world.Object("Collect"), nullptr, false);
    copyObject.GetTransform().SetPosition({0, 5, 0});
    auto& copy = *copyObject.Get<ParticleSystemComponent>();
    EXPECT_NE(&copy, &original);
    copy.Play();
    world.Frames(1);
    EXPECT_EQ(copy.AliveCount(), 8u);
    EXPECT_EQ(copy.Config().maxParticles, original.Config().maxParticles);
    copy.Stop();
    copy.Clear();
    EXPECT_EQ(copy.AliveCount(), 0u);
    EXPECT_EQ(original.AliveCount(), 8u);
    EXPECT_TRUE(original.IsPlaying());

    // The coin's use: copy an inline template, place it, it plays where it stands.
    Engine::GameObject& burstObject = world.Runtime().Copy(world.Object("Template"), nullptr, false);
    burstObject.GetTransform().SetPosition({0, 0, 9});
    auto& burst = *burstObject.Get<ParticleSystemComponent>();
    burst.Play();
    world.Frames(1);
    ASSERT_EQ(burst.WorldParticles().size(), 8u);
    for (const auto& p : burst.WorldParticles()) EXPECT_NEAR(p.position.z, 9.0f, 1e-4f);
    for (const auto& p : original.WorldParticles()) EXPECT_NEAR(p.position.x, 1.0f, 1e-4f);

    world.Run(1.2);  // every life ends; nothing emits again
    EXPECT_FALSE(original.IsPlaying());
    EXPECT_EQ(burst.AliveCount(), 0u);
}

// Each play of an effect is a burst of its own, and a run that starts over (a new run seed)
// plays the same bursts again.
TEST(ParticleSystemComponentTest, BurstsOfOneEffectDifferAndRepeatWithTheRun) {
    json spread = kBurst;
    spread["startSpeed"] = {{"min", 1}, {"max", 3}};
    spread["shape"] = {{"type", "sphere"}, {"radius", 0.3}};
    World world(json::array({Obj("Puff", {{{"type", "ParticleSystem"}, {"config", spread}, {"playOnCreate", false}}})}));
    auto& puff = world.Get<ParticleSystemComponent>("Puff");
    const auto burst = [&] {
        puff.Play();
        world.Frames(2);
        std::vector<glm::vec3> positions;
        for (const auto& p : puff.WorldParticles()) positions.push_back(p.position);
        return positions;
    };
    auto& run = world.Runtime().State<Engine::Fx::ParticleRun>();
    run.Restart(7);
    const auto first = burst();
    const auto second = burst();
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first, second);
    run.Restart(7);
    EXPECT_EQ(burst(), first);
    EXPECT_EQ(burst(), second);
}

TEST(ParticleSystemComponentTest, PauseFreezesAndDestructionMidPlaybackLeavesNothing) {
    json looping = kBurst;
    looping["looping"] = true;
    looping["rateOverTime"] = 30;
    World world(json::array({Obj("Smoke", {{{"type", "ParticleSystem"}, {"config", looping}}})}));
    auto& smoke = world.Get<ParticleSystemComponent>("Smoke");
    world.Frames(10);
    smoke.Pause();
    const std::size_t frozen = smoke.AliveCount();
    world.Frames(10);
    EXPECT_EQ(smoke.AliveCount(), frozen);
    EXPECT_FALSE(smoke.IsPlaying());
    smoke.Play();
    world.Frames(3);
    EXPECT_TRUE(smoke.IsPlaying());

    world.Runtime().Destroy(world.Object("Smoke"));
    world.Frames(3);
    EXPECT_EQ(world.Runtime().TickCount(Engine::Tick::Particles), 0u);
}
