// The animator component: triggers consumed through it, playback speed, clips moving and showing
// children found by path.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/anim/components/Animator.h"
#include "tests/engine/presentation/PresentationWorld.h"

using namespace PresentationTest;
using Engine::Anim::Animator;

namespace {

// Idle, then Walk on WalkTrigger: Walk raises Model by 4 over two looping seconds and hides
// Model/Trail; Death from anywhere.
const Assets kHero = {
    {"anim/walk.json",
     {{"type", "AnimationClip"},
      {"length", 2},
      {"loop", true},
      {"tracks",
       {{{"path", "Model"}, {"property", "position"}, {"keys", {{{"time", 0}, {"value", {0, 0, 0}}}, {{"time", 2}, {"value", {0, 4, 0}}}}}},
        {{"path", "Model/Trail"}, {"property", "active"}, {"keys", {{{"time", 0}, {"value", false}}}}}}}}},
    {"anim/hero.json",
     {{"type", "AnimatorController"},
      {"parameters",
       {{{"name", "WalkTrigger"}, {"type", "trigger"}}, {{"name", "DeathTrigger"}, {"type", "trigger"}},
        {{"name", "Lives"}, {"type", "int"}, {"default", 3}}}},
      {"states", {{{"name", "Idle"}}, {{"name", "Walk"}, {"clip", "anim/walk.json"}}, {{"name", "Death"}}}},
      {"transitions",
       {{{"from", "Idle"}, {"to", "Walk"}, {"conditions", {{{"parameter", "WalkTrigger"}}}}},
        {{"anyState", true}, {"to", "Death"}, {"conditions", {{{"parameter", "DeathTrigger"}}}}}}}}},
};

// Model and Trail are nested because the clip finds them by path from the object that holds the
// Animator: "Model" is a child and "Model/Trail" a grandchild. Renaming or moving either one
// breaks the tracks in kHero.
json Hero() {
    return json::array({Obj("Hero", {{{"type", "Animator"}, {"controller", "anim/hero.json"}}},
                            {{"children", {{{"name", "Model"}, {"children", {{{"name", "Trail"}}}}}}}})});
}

}  // namespace

TEST(AnimatorComponent, TriggersAreConsumedAndClipsMoveChildrenByPath) {
    World world(Hero(), kHero);
    auto& animator = world.Get<Animator>("Hero");
    Engine::GameObject& model = world.Object("Model");
    // Parameters come in the order the controller declares them, so index 2 is Lives, after the
    // two triggers.
    ASSERT_EQ(animator.Parameters().size(), 3u);
    EXPECT_EQ(animator.Parameters()[2].kind, Engine::Anim::ParameterKind::Int);
    EXPECT_EQ(animator.GetInt("Lives"), 3);
    EXPECT_FALSE(animator.SetBool("WalkTrigger", true));  // another kind
    EXPECT_FALSE(animator.SetTrigger("Run"));

    EXPECT_TRUE(animator.SetTrigger("WalkTrigger"));
    world.Frames(1);
    EXPECT_EQ(animator.CurrentStateName(), "Walk");
    EXPECT_FALSE(animator.GetBool("WalkTrigger"));  // consumed
    EXPECT_FLOAT_EQ(animator.CurrentClipLength(0), 2.0f);
    // The track's only key is at time 0, so Trail is already hidden in the frame that enters Walk.
    EXPECT_FALSE(world.Object("Trail").ActiveSelf());

    // One second is half of the two-second clip, so Model has risen 2 of its 4 units. The
    // tolerance covers the frame already played, worth about 0.03.
    world.Run(1.0);
    EXPECT_NEAR(model.GetTransform().LocalPosition().y, 2.0f, 0.1f);

    // The hash is a compile-time constant and sets the same trigger as the name would. Death is
    // reachable from Walk because its transition is marked anyState.
    static constexpr int kDeath = Animator::StringToHash("DeathTrigger");
    EXPECT_TRUE(animator.SetTrigger(kDeath));
    world.Frames(1);
    EXPECT_EQ(animator.CurrentStateName(), "Death");
}

TEST(AnimatorComponent, SpeedZeroFreezesThePose) {
    World world(Hero(), kHero);
    auto& animator = world.Get<Animator>("Hero");
    Engine::Transform& model = world.Object("Model").GetTransform();
    animator.SetTrigger("WalkTrigger");
    world.Run(0.5);
    animator.SetSpeed(0.0f);
    // Height and version are read after the speed is set and before another frame runs, so both
    // describe the frozen pose.
    const float y = model.LocalPosition().y;
    const auto version = model.Version();
    world.Run(1.0);
    EXPECT_FLOAT_EQ(model.LocalPosition().y, y);
    EXPECT_EQ(model.Version(), version);  // a frozen pose writes nothing
    animator.SetSpeed(2.0f);
    // A quarter second at double speed advances the clip by 0.5 s, and at 2 units per second that
    // is 1 unit more. The clip is then only at 1 s, well before it wraps.
    world.Run(0.25);
    EXPECT_NEAR(model.LocalPosition().y, y + 1.0f, 0.1f);
}
