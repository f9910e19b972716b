// What the presentation systems promise as a whole: installing once, nothing allocated per frame
// after warm-up, and no dangling use when the systems go away before the components.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/ParticleSystemComponent.h"
#include "engine/presentation/SplineFollowerComponent.h"
#include "engine/presentation/SplineMeshComponent.h"
#include "engine/presentation/Tween.h"
#include "engine/presentation/TweenAnimation.h"
#include "tests/support/AllocationCounter.h"
#include "tests/engine/presentation/PresentationWorld.h"

using namespace PresentationTest;

namespace {

const Assets kAssets = {
    {"anim/spin.json",
     {{"type", "AnimatorController"},
      {"states",
       {{{"name", "Spin"},
         {"clip", {{"length", 1}, {"loop", true}, {"tracks", {{{"path", ""}, {"property", "rotation"},
                                                                {"keys", {{{"time", 0}, {"value", {0, 0, 0}}},
                                                                          {{"time", 1}, {"value", {0, 180, 0}}}}}}}}}}}}}}},
};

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

TEST(PresentationLifecycle, InstallingIsIdempotent) {
    World world(json::array());
    Engine::PresentationSystems* systems = &world.Systems();
    Engine::InstallPresentation(world.Runtime());
    EXPECT_EQ(&world.Systems(), systems);
    EXPECT_TRUE(world.Runtime().Roots().empty());  // owned by the runtime, not by an object
    world.Runtime().LoadScene(0);
    world.Frames(1);
    EXPECT_EQ(Engine::PresentationSystems::Find(world.Runtime()), systems);
}

TEST(PresentationLifecycle, FramesAllocateNothingAfterWarmUp) {
    World world(Everything(), kAssets);
    auto& follower = world.Get<Engine::Splines::SplineFollowerComponent>("Rider");
    auto& mesh = world.Get<Engine::Splines::SplineMeshComponent>("Rope");
    Engine::Tweens::Tween::PositionY(world.Object("Coin").GetTransform(), 1.0f, 0.4f)
        .SetLoops(-1, Engine::Tweens::LoopType::Yoyo);
    auto& systems = world.Systems();
    float direction = 1.0f;
    auto frame = [&](int i) {
        if (follower.Move(direction * 0.3f) || follower.Distance() <= 0.0f) direction = -direction;
        mesh.SetClipTo(0.5f + 0.5f * static_cast<float>(i % 10) / 10.0f);
        systems.Update(1.0f / 60.0f);
        systems.LateUpdate(1.0f / 60.0f);
    };
    for (int i = 0; i < 120; ++i) frame(i);
    ASSERT_GT(world.Get<Engine::Fx::ParticleSystemComponent>("Smoke").AliveCount(), 0u);

    TestSupport::AllocationCounter counter;
    for (int i = 0; i < 240; ++i) frame(i);
    EXPECT_EQ(counter.Count(), 0u);
}

TEST(PresentationLifecycle, ComponentsOutliveTheirSystemsSafely) {
    World world(Everything(), kAssets, /*ownSystems=*/true);
    auto& pulse = world.Get<Engine::Tweens::TweenAnimation>("Pulse");
    Engine::Tweens::Tween bob = Engine::Tweens::Tween::PositionY(world.Object("Coin").GetTransform(), 1.0f, 0.4f);
    world.Frames(2);
    EXPECT_TRUE(pulse.IsPlaying());

    world.DropSystems();
    world.Frames(2);
    EXPECT_EQ(Engine::PresentationSystems::Find(world.Runtime()), nullptr);
    EXPECT_FALSE(pulse.IsPlaying());
    EXPECT_FALSE(bob.IsPlaying());
    pulse.Restart();
    bob.SetEase(Engine::Tweens::Ease::Linear).Kill(true);
    world.Get<Engine::Splines::SplineFollowerComponent>("Rider").Move(1.0f);

    // Taking everything down afterwards touches nothing that is gone.
    for (const char* name : {"Rope", "Rider", "Pulse", "Smoke"}) world.Runtime().Destroy(world.Object(name));
    world.Frames(2);
}
