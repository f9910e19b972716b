// What the presentation components promise as a whole: systems made once and owned by the runtime,
// nothing allocated per frame after warm-up, and no dangling use of handles that outlive it.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/anim/components/Animator.h"
#include "engine/fx/components/ParticleSystemComponent.h"
#include "engine/spline/components/SplineFollowerComponent.h"
#include "engine/spline/components/SplineMeshComponent.h"
#include "engine/tween/components/Tween.h"
#include "engine/tween/components/TweenAnimation.h"
#include "engine/tween/components/TweenDriver.h"
#include "tests/support/AllocationCounter.h"
#include "tests/engine/presentation/PresentationWorld.h"

using namespace PresentationTest;

namespace {

// Drives a scene with a spline, a rider, a looping tween, particles and a bare Coin through the
// frame loop, to check what holds across many frames, a scene reload and the end of the runtime.
// Everything() builds the scene as JSON, and these assets supply the controller that Rider names
// by path, so a World made from one needs the other. Coin has no components because the tests
// attach tweens to it from code.
const Assets kSpinAssets = {
    {"anim/spin.json",
     {{"type", "AnimatorController"},
      {"states",
       {{{"name", "Spin"},
         {"clip", {{"length", 1}, {"loop", true}, {"tracks", {{{"path", ""}, {"property", "rotation"},
                                                                {"keys", {{{"time", 0}, {"value", {0, 0, 0}}},
                                                                          {{"time", 1}, {"value", {0, 180, 0}}}}}}}}}}}}}}},
};

// Rider finds its spline through the id "rope", not through the object's name. At 120 particles a
// second, half a second of emission is enough to fill Smoke's cap of 60.
json Everything() {
    return json::array({
        Obj("Rope", {{{"type", "Spline"}, {"points", {{0, 0, 0}, {0, 2, 5}, {0, 0, 10}}}},
                     {{"type", "SplineMesh"}, {"segments", 24}}}, {{"id", "rope"}}),
        Obj("Rider", {{{"type", "SplineFollower"}, {"spline", "#rope"}}, {{"type", "Animator"}, {"controller", "anim/spin.json"}}}),
        Obj("Pulse", {{{"type", "TweenAnimation"}, {"target", "scale"}, {"to", 2}, {"loops", -1}, {"loopType", "yoyo"}}}),
        Obj("Smoke", {{{"type", "ParticleSystem"}, {"config", {{"rateOverTime", 120}, {"maxParticles", 60}}}}}),
        Obj("Coin", json::array()),
    });
}

}  // namespace

TEST(PresentationLifecycle, SystemsAreMadeOnceAndOwnedByTheRuntime) {
    World world(json::array());
    // Kept across the reload below, so that a driver made anew with the scene would show up as a
    // different address.
    auto* tweens = &world.Runtime().GetSystem<Engine::Tweens::TweenDriver>();
    EXPECT_EQ(&world.Runtime().GetSystem<Engine::Tweens::TweenDriver>(), tweens);
    EXPECT_TRUE(world.Runtime().Roots().empty());  // owned by the runtime, not by an object
    world.Runtime().LoadScene(0);
    world.Frames(1);
    EXPECT_EQ(world.Runtime().FindSystem<Engine::Tweens::TweenDriver>(), tweens);
}

TEST(PresentationLifecycle, FramesAllocateNothingAfterWarmUp) {
    World world(Everything(), kSpinAssets);
    auto& follower = world.Get<Engine::Splines::SplineFollowerComponent>("Rider");
    auto& mesh = world.Get<Engine::Splines::SplineMeshComponent>("Rope");
    Engine::Tweens::Tween::PositionY(world.Object("Coin").GetTransform(), 1.0f, 0.4f)
        .SetLoops(-1, Engine::Tweens::LoopType::Yoyo);
    float direction = 1.0f;
    auto frame = [&](int i) {
        if (follower.Move(direction * 0.3f) || follower.Distance() <= 0.0f) direction = -direction;
        // The clip end cycles from 0.5 to 0.95 in steps of 0.05 (i = 7 gives 0.85), so the mesh
        // gets a new range on every frame.
        mesh.SetClipTo(0.5f + 0.5f * static_cast<float>(i % 10) / 10.0f);
        world.Frames(1);
    };
    // Twelve full clip cycles, so the largest mesh has been built before counting starts.
    for (int i = 0; i < 120; ++i) frame(i);
    // With no particle alive, a count of zero would prove nothing about them.
    ASSERT_GT(world.Get<Engine::Fx::ParticleSystemComponent>("Smoke").AliveCount(), 0u);

    TestSupport::AllocationCounter counter;
    for (int i = 0; i < 240; ++i) frame(i);
    EXPECT_EQ(counter.Count(), 0u);
}

// A tween handle kept by a process-wide service outlives the runtime: it reads as ended and its
// operations do nothing.
TEST(PresentationLifecycle, TweenHandlesOutliveTheirRuntimeSafely) {
    Engine::Tweens::Tween bob;
    {
        World world(Everything(), kSpinAssets);
        // The tween lasts 0.4 s and two frames take about 0.03 s, so it is cut off while still
        // running.
        bob = Engine::Tweens::Tween::PositionY(world.Object("Coin").GetTransform(), 1.0f, 0.4f);
        world.Frames(2);
        EXPECT_TRUE(bob.IsPlaying());
        EXPECT_TRUE(world.Get<Engine::Tweens::TweenAnimation>("Pulse").IsPlaying());
    }
    EXPECT_FALSE(bob.IsPlaying());
    // Kill(true) asks for completion, so a callback that still ran would reach FAIL().
    bob.SetEase(Engine::Tweens::Ease::Linear).OnComplete([] { FAIL(); }).Kill(true);
}
