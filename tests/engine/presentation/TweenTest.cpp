// Tweens as game code uses them (chained value tweens, a bobbing coin, growing pieces), tweens
// whose target or owner dies, and the scene's tween component.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/components/Tween.h"
#include "engine/tween/components/TweenAnimation.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/components/TweenDriver.h"
#include "tests/engine/presentation/PresentationWorld.h"

using namespace PresentationTest;
using Engine::Tweens::Ease;
using Engine::Tweens::LoopType;
using Engine::Tweens::Tween;
using Engine::Tweens::TweenAnimation;

namespace {

// An object without components, for tweens made in code. Fields in extra, such as a position or a
// scale, are merged into its JSON.
json Empty(const std::string& name, json extra = json::object()) { return Obj(name, json::array(), std::move(extra)); }

// Has no behaviour of its own; it only gives a value tween an owner that can be destroyed.
class Owner final : public Engine::Component {};

}  // namespace

TEST(GameTweens, CompletionStartsTheNextValueTweenAtOnce) {
    World world(json::array({Empty("Coil")}));
    std::vector<float> values;
    std::vector<std::string> events;
    auto& runtime = world.Runtime();
    // Declared ahead of the first tween because that tween's callback assigns it.
    Tween second;
    Tween first = Tween::Value(runtime, 0.0f, 1.0f, 0.25f, [&](float v) { values.push_back(v); })
                      .SetEase(Ease::Linear)
                      .OnComplete([&] {
                          events.push_back("first done");
                          second = Tween::Value(runtime, 1.0f, 3.0f, 0.25f, [&](float v) { values.push_back(v); })
                                       .SetEase(Ease::Linear)
                                       .OnComplete([&] { events.push_back("second done"); });
                      });
    EXPECT_TRUE(first.IsPlaying());
    // Two frames of 0.125 s make up exactly the 0.25 s duration, so the second of them ends the
    // first tween and its callback starts the next.
    world.Frames(2, 0.125);
    EXPECT_EQ(events, std::vector<std::string>{"first done"});
    EXPECT_FALSE(first.IsPlaying());
    EXPECT_TRUE(second.IsPlaying());
    EXPECT_NEAR(values.back(), 1.0f, 1e-5f);
    // Two more frames are enough for the second tween to go from 1 to 3, so no frame is lost
    // between the two.
    world.Frames(2, 0.125);
    EXPECT_EQ(events.back(), "second done");
    EXPECT_NEAR(values.back(), 3.0f, 1e-5f);
    first.Kill(true);  // ended: nothing happens
    EXPECT_EQ(events.size(), 2u);
}

TEST(GameTweens, CoinBobsForeverAndStopsSilentlyWithItsObject) {
    World world(json::array({Empty("Coin", {{"position", {0, 2, 0}}})}));
    Engine::GameObject& coin = world.Object("Coin");
    int updates = 0;
    Tween bob = Tween::PositionY(coin.GetTransform(), 1.0f, 0.5f)
                    .SetEase(Ease::InOutSine)
                    .SetLoops(-1, LoopType::Yoyo)
                    .OnUpdate([&] { ++updates; });
    // Half a second is 30 frames, so the coin is at its lower turning point, y = 1, and 30 more
    // bring it back to 2.
    world.Frames(30);
    EXPECT_NEAR(coin.GetTransform().Position().y, 1.0f, 1e-4f);
    world.Frames(30);
    EXPECT_NEAR(coin.GetTransform().Position().y, 2.0f, 1e-4f);
    world.Frames(10);
    EXPECT_TRUE(bob.IsPlaying());
    // Counted before the destruction, which takes effect only at the end of the next frame and so
    // allows one more update.
    const int seen = updates;
    world.Runtime().Destroy(coin);
    world.Frames(5);  // the coin is freed at the end of the first of these frames
    EXPECT_FALSE(bob.IsPlaying());
    EXPECT_EQ(updates, seen + 1);  // the frame in which it was still alive
    bob.Kill(true);                // stale: no callback, no crash
    EXPECT_EQ(updates, seen + 1);
}

TEST(GameTweens, KillWithoutCompletingLeavesTheValueAndScaleGrowsToItsTarget) {
    World world(json::array({Empty("Coin"), Empty("Piece", {{"scale", {2, 2, 2}}})}));
    Engine::Transform& coin = world.Object("Coin").GetTransform();
    bool completed = false;
    Tween move = Tween::Position(coin, {4, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
    world.Frames(30);
    // After half of the one-second linear move the coin is at x = 2, half of 4. Killing without
    // completing must leave it there, although 30 more frames would have finished the move.
    move.Kill(false);
    world.Frames(30);
    EXPECT_NEAR(coin.Position().x, 2.0f, 1e-3f);
    EXPECT_FALSE(completed);

    Engine::Transform& piece = world.Object("Piece").GetTransform();
    // Read before the scale is set to zero, because the authored value is the tween's target.
    const glm::vec3 authored = piece.LocalScale();
    piece.SetLocalScale(glm::vec3(0.0f));
    Tween grow = Tween::LocalScale(piece, authored, 0.3f).SetEase(Ease::OutBack);
    // The tween lasts 18 frames. Halfway through, OutBack is already past half of the target of 2,
    // and 19 frames in all carry it beyond its end, where the overshoot is gone.
    world.Frames(9);
    EXPECT_GT(piece.LocalScale().x, 1.0f);
    world.Frames(10);
    EXPECT_FALSE(grow.IsPlaying());
    EXPECT_FLOAT_EQ(piece.LocalScale().x, 2.0f);
}

TEST(GameTweens, AValueTweenStopsWhenItsOwnerIsDestroyed) {
    // The type must be registered before the world is made, because the world's constructor loads
    // the scene that names it.
    Engine::TypeRegistry::Global().Component<Owner>("TweenTestOwner");
    World world(json::array({Obj("Owner", {{{"type", "TweenTestOwner"}}})}));
    auto& owner = world.Get<Owner>("Owner");
    int calls = 0;
    Tween t = Tween::Value(owner, 0.0f, 1.0f, 1.0f, [&](float) { ++calls; });
    world.Frames(2);
    // Destroyed at once, between frames, so the two later frames add no call and the count stays
    // at 2.
    world.Runtime().DestroyNow(owner);
    world.Frames(2);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(t.IsPlaying());
}

TEST(GameTweens, HandlesOutliveTheRuntime) {
    Tween kept;
    {
        World world(json::array({Empty("Coin")}));
        // Ten seconds is far more than the one frame run here, so the tween can only end because
        // its runtime goes away.
        kept = Tween::PositionY(world.Object("Coin").GetTransform(), 5.0f, 10.0f);
        world.Frames(1);
        EXPECT_TRUE(kept.IsPlaying());
    }
    EXPECT_FALSE(kept.IsPlaying());
    kept.SetEase(Ease::Linear).Kill(true);
}

// A screen rewinds its animation whenever it is enabled and asks it to play every frame.
TEST(TweenAnimationComponent, RewindsOnReEnableAndPlayDoesNotRestartAFinishedTween) {
    World world(json::array({Obj("Panel", {{{"type", "TweenAnimation"}, {"axis", "x"}, {"from", 0}, {"to", 10},
                                           {"duration", 0.5}, {"ease", "Linear"}, {"playOnCreate", false}}},
                                 {{"position", {0, 7, 0}}})}));
    auto& anim = world.Get<TweenAnimation>("Panel");
    Engine::Transform& panel = world.Object("Panel").GetTransform();
    world.Frames(5);
    EXPECT_FALSE(anim.IsPlaying());
    EXPECT_FLOAT_EQ(panel.LocalPosition().x, 0.0f);

    // Rewinds once and then calls Play before each frame, so Play must do no harm to a tween that
    // is running or finished.
    auto showScreen = [&](int frames) {
        anim.Rewind();
        for (int i = 0; i < frames; ++i) {
            anim.Play();
            world.Frames(1);
        }
    };
    // 15 frames are a quarter second, half of the duration, so x is 5. The later 60 frames are
    // twice the duration: the tween ends after 30, and the Play calls that follow must leave x at
    // 10.
    showScreen(15);
    EXPECT_TRUE(anim.IsPlaying());
    EXPECT_NEAR(panel.LocalPosition().x, 5.0f, 1e-3f);
    EXPECT_FLOAT_EQ(panel.LocalPosition().y, 7.0f);  // untouched axes keep their value
    showScreen(60);  // rewound: runs from 0 again, once, to its end
    EXPECT_FALSE(anim.IsPlaying());
    EXPECT_TRUE(anim.IsFinished());
    EXPECT_FLOAT_EQ(panel.LocalPosition().x, 10.0f);
    anim.Play();
    world.Frames(1);
    EXPECT_FLOAT_EQ(panel.LocalPosition().x, 10.0f);

    anim.Restart();
    // Restart puts the starting value in place at once, without waiting for a frame. Six frames
    // are then 0.1 s, a fifth of the duration, which gives x = 2.
    EXPECT_FLOAT_EQ(panel.LocalPosition().x, 0.0f);
    world.Frames(6);
    EXPECT_NEAR(panel.LocalPosition().x, 2.0f, 1e-3f);
}

TEST(TweenAnimationComponent, RelativeLoopingRotationAndDestruction) {
    World world(json::array(
        {Obj("Spinner", {{{"type", "TweenAnimation"}, {"target", "rotation"}, {"axis", "y"}, {"from", 0}, {"to", 90},
                          {"relative", true}, {"duration", 0.5}, {"ease", "Linear"}, {"loops", -1}}},
             {{"rotation", {0, 30, 0}}}),
         Obj("Mover", {{{"type", "TweenAnimation"}, {"space", "world"}, {"to", {1, 2, 3}}, {"duration", 1}}})}));
    Engine::Transform& spinner = world.Object("Spinner").GetTransform();
    world.Frames(14);  // with the loading frame, a quarter second: 30 + 45 degrees
    const glm::quat expected = glm::quat(glm::radians(glm::vec3(0, 75, 0)));
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(spinner.LocalRotation(), expected)), 1.0f, 1e-4f);
    EXPECT_TRUE(world.Get<TweenAnimation>("Spinner").IsPlaying());

    // Destroyed mid-tween (at once and at the end of a frame): its tween ends with it.
    world.Runtime().DestroyNow(world.Object("Spinner"));
    world.Runtime().Destroy(world.Object("Mover"));
    world.Frames(3);
    // Neither tween could have run out by itself: Spinner loops without end, and Mover has had
    // about 18 of its 60 frames.
    EXPECT_EQ(world.Runtime().GetSystem<Engine::Tweens::TweenDriver>().Core().ActiveCount(), 0u);
}

// A rotation tween keeps the cosines and sines of the angles that stay: a coin's spin about its
// tilted axis, and a turn on all three axes, still give glm's euler rotation of the tweened angles
// (read off a position tween of the same angles beside it) on every frame.
TEST(TweenAnimationComponent, RotationsFollowTheirEulerAnglesAsSomeStayAndOthersTurn) {
    struct Case {
        glm::vec3 from, to;
    };
    for (const Case& c : {Case{{90, 0, 0}, {90, 0, 360}}, Case{{10, 20, 30}, {50, -40, 70}}}) {
        SCOPED_TRACE(c.to.z);
        const auto tween = [&c](const char* target) {
            return json{{"type", "TweenAnimation"}, {"target", target}, {"from", {c.from.x, c.from.y, c.from.z}},
                        {"to", {c.to.x, c.to.y, c.to.z}}, {"duration", 1.0}, {"ease", "Linear"}};
        };
        World world(json::array({Obj("Spinner", {tween("rotation")}), Obj("Angles", {tween("position")})}));
        const Engine::Transform& spinner = world.Object("Spinner").GetTransform();
        const Engine::Transform& angles = world.Object("Angles").GetTransform();
        for (int frame = 1; frame <= 70; ++frame) {
            world.Frames(1);
            const glm::quat expected(glm::radians(angles.LocalPosition()));
            EXPECT_NEAR(std::abs(glm::dot(spinner.LocalRotation(), expected)), 1.0f, 1e-6f) << "frame " << frame;
        }
    }
}
