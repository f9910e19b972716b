// Stitching strips are charged once, on the hero's first touch; the holes stripe gives threads per
// hole and the perfect when its last hole is collected (or on every exit with alwaysPerfect), never
// after a rolling stripe took a hole; the rolling stripe shifts and rolls for the share still ahead.
// The hero answers the stripe messages with its animations and a fresh steering.
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/components/Animator.h"
#include "engine/core/GameObject.h"
#include "hero/SlideWithModelRotationSlideStrategy.h"
#include "kit/bus/InteractiveMessages.h"
#include "tests/track/StationWorld.h"
#include "track/stations/RollingStripe.h"
#include "track/stations/RollingStripeMessage.h"

namespace {

using nlohmann::json;
using Quib::Collectibles::Message::StripeCollisionMessage;
using Quib::Collectibles::Message::StripeType;
using TrackTest::Place;
using TrackTest::StationWorld;
using Zelmaron::MessageExtension;
using Zelmaron::Collision::CollisionPhase;

// Assembles strips and stripes as JSON, moves the hero over them in a StationWorld, and checks the
// thread count, the order of published events and the animators. TwoAnimatorStrip and HolesStripe
// build the levels, and Perfects filters the recorded events down to the perfect ones. Positions
// matter throughout: a stripe is entered or left by changing z, while a change of x inside it
// moves from hole to hole without an exit. The last test needs no stripe at all and publishes the
// messages itself.
json Empty(const char* name) { return {{"name", name}}; }

// A strip whose two children each carry an animator of the strip controller.
json TwoAnimatorStrip(float z, int threadValue) {
    auto animated = [](const char* name) {
        return json{{"name", name},
                    {"components", {{{"type", "Animator"}, {"controller", "animators/stitching_strip.json"}}}},
                    {"children", {Empty("FlapL"), Empty("FlapR"), Empty("Cross")}}};
    };
    // In these nested braces a list made up solely of pairs that begin with a string becomes a
    // JSON object, and other lists become arrays. An added or dropped pair of braces can therefore
    // change the shape without a compile error.
    return {{"name", "Strip"},
            {"position", {0, 0, z}},
            {"components", {{{"type", "StitchingStrips"}, {"threadValue", threadValue}}}},
            {"children",
             {{{"name", "Contact"}, {"components", {{{"type", "BoxCollider"}, {"center", {0, 0.5, 0}}, {"size", {4.6, 1, 0.5}}, {"isTrigger", true}}}}},
              animated("A"), animated("B")}}};
}

TEST(StitchingStripsTest, TheFirstTouchClosesEveryAnimatorAndChargesOnce) {
    struct Case {
        int threads, left;
    };
    // With a price of 3, 5 threads leave 2, while a single thread leaves 0: the count stops at
    // zero and does not go negative.
    for (const Case c : {Case{5, 2}, Case{1, 0}}) {
        SCOPED_TRACE(c.threads);
        StationWorld w(json::array({TwoAnimatorStrip(10, 3)}));
        w.SetCount(c.threads);
        w.PutHero(10);
        EXPECT_EQ(w.Count(), c.left);
        // The trigger that the hero touches is removed with the first contact, so there is nothing
        // left to touch on a second pass.
        EXPECT_EQ(w.Find("Strip").GetTransform().Find("Contact"), nullptr) << "the contact point is gone";
        for (const char* child : {"A", "B"}) {
            EXPECT_EQ(w.Find(child).Get<Engine::Anim::Animator>()->CurrentStateName(), "Stitched") << child;
        }
        // The count is refilled because a second charge could not be seen on an empty stack; here
        // it would leave 2.
        w.SetCount(5);
        w.PutHero(0);
        w.PutHero(10);
        EXPECT_EQ(w.Count(), 5) << "a second pass costs nothing";
    }
}

TEST(StitchingStripsTest, TheShippedStripeAnnouncesEveryEntryAndExitAndItsStripsClose) {
    StationWorld w(json::array({Place("Stripe", "stitching_stripe", 10)}));
    w.SetCount(10);
    w.PutHero(11);  // on Strip0
    w.PutHero(0);
    w.PutHero(13);  // on Strip1
    // There is no second exit, since the hero is still standing on Strip1.
    EXPECT_EQ(w.events, (std::vector<std::string>{"enter", "exit", "enter"}));
    for (const auto& m : w.stripes) {
        // All events come from one stripe and so must carry the same ID.
        EXPECT_EQ(m.ID(), w.stripes[0].ID());
        EXPECT_EQ(m.StripeType(), StripeType::ForStitching);
    }
    // Two strips were touched at one thread each: 10 - 2 = 8.
    EXPECT_EQ(w.Count(), 8);
    // Gives the closing clip time to play out before the flap's rotation is read.
    w.Seconds(0.5);
    auto* strip = w.Find("Stripe").GetTransform().Find("Strip0");
    EXPECT_EQ(strip->GetGameObject().Get<Engine::Anim::Animator>()->CurrentStateName(), "Stitched");
    // A rotation whose w is 1 is the identity, so the flap has no tilt left.
    EXPECT_NEAR(strip->Find("FlapL")->LocalRotation().w, 1.0f, 1e-4f) << "the flap lies flat";
    EXPECT_NE(strip->Find("Effect"), nullptr);
}

// A holes stripe from z 10 to 20 with holes at z 15 (x -2, 0, 2); `kinds` names each hole's template.
json HolesStripe(bool alwaysPerfect, std::vector<const char*> kinds, json holeOverrides = json::object()) {
    // Takes at most three kinds, because each hole reads its x from the three-element table below.
    json children = json::array();
    const float xs[] = {-2.0f, 0.0f, 2.0f};
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        json hole = {{"template", std::string("templates/") + kinds[i] + ".json"}, {"name", "Hole" + std::to_string(i)},
                     {"position", {xs[i], 0, 5}}};
        // The key is written only when there is something to override, so ordinary holes keep the
        // template's values.
        if (!holeOverrides.empty()) hole["overrides"] = holeOverrides;
        children.push_back(hole);
    }
    // The trigger box is centred 5 ahead of the stripe and is 10 long, which gives z 10 to 20 in
    // the world. Its width of 6 reaches from x -3 to 3 and so takes in the holes at -2 and 2.
    return {{"name", "Stripe"},
            {"position", {0, 0, 10}},
            {"components",
             {{{"type", "HolesStripe"}, {"alwaysPerfect", alwaysPerfect}},
              {{"type", "BoxCollider"}, {"center", {0, 0.75, 5}}, {"size", {6, 1.5, 10}}, {"isTrigger", true}}}},
            {"children", children}};
}

std::vector<std::string> Perfects(const std::vector<std::string>& events) {
    std::vector<std::string> out;
    for (const auto& e : events) {
        if (e == "jump" || e == "banner") out.push_back(e);
    }
    return out;
}

TEST(HolesStripeTest, CollectingTheLastHoleGivesOnePerfectJumpThenBanner) {
    // The second order ends on the middle hole, which shows that the perfect follows the last hole
    // collected and not the last one listed.
    for (const std::vector<int>& order : {std::vector<int>{0, 1, 2}, std::vector<int>{2, 0, 1}}) {
        SCOPED_TRACE(order[0]);
        StationWorld w(json::array({HolesStripe(false, {"stripe_hole", "stripe_hole", "stripe_hole"})}));
        w.SetCount(0);
        const float xs[] = {-2.0f, 0.0f, 2.0f};
        for (std::size_t i = 0; i < order.size(); ++i) {
            // Only x changes between the holes, so the hero stays inside the stripe and no exit
            // interrupts the collecting.
            w.PutHero(15, xs[order[i]]);
            EXPECT_EQ(w.Count(), static_cast<int>(i) + 1);
            // Two events are expected after the third hole, the jump and the banner, and none
            // after the first two.
            EXPECT_EQ(Perfects(w.events).size(), i + 1 == order.size() ? 2u : 0u) << "after hole " << i;
        }
        EXPECT_EQ(Perfects(w.events), (std::vector<std::string>{"jump", "banner"}));
        EXPECT_EQ(w.stripes[0].StripeType(), StripeType::ForCutting);
    }
}

TEST(HolesStripeTest, AHoleTakenByTheRollingStripeGivesNothingAndNoPerfect) {
    StationWorld w(json::array({HolesStripe(false, {"stripe_hole", "rolling_hole", "stripe_hole"})}));
    w.SetCount(0);
    std::vector<const void*> rolled;
    // Only the address of the hole is kept, because the test needs to know how many messages came
    // and that each named a hole, not what the hole contains.
    auto s = MessageExtension::Receive<Quib::Interactive::Message::RollingStripeMessage>().Subscribe(
        [&](const auto& m) { rolled.push_back(m.HoleInStripe); });
    // At z 13.7 the hero is inside the stripe but still short of the hole, so the roll is met
    // first.
    w.PutHero(15 - 1.3f, 0);  // on the roll in front of the middle hole
    ASSERT_EQ(rolled.size(), 1u);
    EXPECT_NE(rolled[0], nullptr);
    EXPECT_EQ(w.Count(), 0);
    w.PutHero(15, 0);
    EXPECT_EQ(w.Count(), 0) << "the rolled hole is gone";
    // Both other holes are then collected and still pay one thread each. Every hole is now gone,
    // yet one was rolled over, so the perfect must stay away.
    w.PutHero(15, -2);
    w.PutHero(15, 2);
    EXPECT_EQ(w.Count(), 2);
    EXPECT_TRUE(Perfects(w.events).empty());
}

TEST(HolesStripeTest, AlwaysPerfectGivesThePerfectAfterEveryExitOnly) {
    StationWorld w(json::array({HolesStripe(true, {"stripe_hole"})}));
    // The hole at x -2 is the only one, so without alwaysPerfect this step would already give the
    // jump and the banner.
    w.PutHero(15, -2);  // collecting its only hole gives no perfect
    EXPECT_EQ(w.events, (std::vector<std::string>{"enter"}));
    w.PutHero(0);
    // The second visit stops at z 12, short of the hole, and its exit is rewarded all the same.
    w.PutHero(12);
    w.PutHero(0);
    // The exit is published before the jump and the banner that it causes.
    EXPECT_EQ(w.events, (std::vector<std::string>{"enter", "exit", "jump", "banner", "enter", "exit", "jump", "banner"}));
}

TEST(HolesStripeTest, AHoleGivesItsValueOnceAndVanishes) {
    // The override raises the hole's value to 2, so 3 threads become 5; a second payment would
    // show as 7.
    StationWorld w(json::array({HolesStripe(false, {"stripe_hole"}, {{":HoleInStripe", {{"threadValue", 2}}}})}));
    w.SetCount(3);
    w.PutHero(15, -2);
    EXPECT_EQ(w.Count(), 5);
    // Only the child named Hole disappears; the hole's root object can still be found.
    EXPECT_EQ(w.Find("Hole0").GetTransform().Find("Hole"), nullptr);
    // Having no parent means that the effect was moved to the top level, out of reach of its
    // hole's removal.
    EXPECT_EQ(w.Find("Effect").GetTransform().Parent(), nullptr) << "the effect outlives its hole";
    w.PutHero(0);
    w.PutHero(15, -2);
    EXPECT_EQ(w.Count(), 5);
}

TEST(RollingStripeTest, ShiftsByTheHerosDistanceToItsPointAndRollsForTheShareAhead) {
    // The numbers fit a share of (4 - 1) / 4 = 0.75 of a 2 s clip at speed 10: 0.75 * 2 / 10 =
    // 0.15. The expected value is the float 0.15 widened to double, which differs from the double
    // 0.15 by more than this comparison allows.
    EXPECT_DOUBLE_EQ(Quib::Interactive::RollingStripe::RollDuration(4, 1, 2, 10), static_cast<double>(0.15f)) << "single precision";
    // With a distance of 0 there is no share to divide out, and the result has to be a plain 0.
    EXPECT_EQ(Quib::Interactive::RollingStripe::RollDuration(0, 0, 2, 10), 0.0) << "a stripe on its point";

    // The shipped roll lies 3 units right of its point and rolls its 3 s clip at speed 1.
    StationWorld w(json::array({HolesStripe(false, {"stripe_hole", "rolling_hole"})}));
    Engine::Transform& stripe = *w.Find("Hole1").GetTransform().Find("Rolling/Stripe");
    auto& animator = *w.Find("Rolling").Get<Engine::Anim::Animator>();
    // Remembered before the hero arrives, because the shift is measured from the stripe's resting
    // place.
    const float x = stripe.LocalPosition().x;
    EXPECT_EQ(animator.Speed(), 0.0f);
    w.PutHero(15 - 1.3f, -0.8f);  // 2.2 from the point: 0.8 of 3 is ahead, 0.8 s of the clip
    EXPECT_NEAR(stripe.LocalPosition().x, x - 2.2f, 1e-4f);
    EXPECT_EQ(animator.Speed(), 1.0f);
    // The two waits bracket the 0.8 s roll: it still runs after 0.7 s and has stopped once 0.85 s
    // have passed.
    w.Seconds(0.7);
    EXPECT_EQ(animator.Speed(), 1.0f);
    w.Seconds(0.15);
    EXPECT_EQ(animator.Speed(), 0.0f);
    w.PutHero(0);
    // The second pass is made at a different x, so a repeated shift would leave the stripe
    // somewhere else.
    w.PutHero(15 - 1.3f, 0.0f);
    EXPECT_NEAR(stripe.LocalPosition().x, x - 2.2f, 1e-4f) << "once per level";
}

TEST(HeroStripeReactionsTest, CutSewOrNothingOnEntryWalkAndAFreshSteeringOnEveryExit) {
    struct Case {
        StripeType type;
        CollisionPhase phase;
        const char* state;  // the hero's animation after it
        bool newSteering;
    };
    const Case cases[] = {
        {StripeType::ForCutting, CollisionPhase::Enter, "Cut", false},
        {StripeType::ForStitching, CollisionPhase::Enter, "Sew", false},
        {StripeType::ForSewing, CollisionPhase::Enter, "FastJump", false},
        {StripeType::ForCutting, CollisionPhase::Exit, "Walk", true},
        {StripeType::ForStitching, CollisionPhase::Exit, "Walk", true},
        {StripeType::ForSewing, CollisionPhase::Exit, "Walk", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " " << static_cast<int>(c.phase));
        // Each row gets a fresh world, so neither pose nor steering carries over from the row
        // before.
        StationWorld w(json::array());
        w.Tap();
        w.Seconds(0.5);
        auto& animator = *w.Hero().GetInChildren<Engine::Anim::Animator>();
        // A known pose first: the perfect jump.
        MessageExtension::Publish(Quib::Hero::Message::TriggerForPerfectJumpMessage{});
        w.Frames(1);
        // FastJump is neither Cut, Sew nor Walk, so those rows must show a change. Entering a
        // sewing stripe expects FastJump again, which means that the message left the pose alone.
        ASSERT_EQ(animator.CurrentStateName(), "FastJump");
        // The address is kept because a fresh steering has the same type as the old one; only the
        // identity of the object tells them apart.
        const auto* steering = &w.Slider().CurrentStrategy();
        const auto* move = &w.Mover().CurrentStrategy();
        // Published directly, with no stripe in the level, so the hero's answer is tested apart
        // from any collision.
        MessageExtension::Publish(StripeCollisionMessage(7, c.phase, c.type));
        w.Frames(1);
        EXPECT_EQ(animator.CurrentStateName(), c.state);
        EXPECT_EQ(&w.Slider().CurrentStrategy() != steering, c.newSteering);
        // The steering keeps its kind in every row, whether or not the object was replaced.
        EXPECT_EQ(typeid(w.Slider().CurrentStrategy()), typeid(Quib::Hero::SlideWithModelRotationSlideStrategy));
        EXPECT_EQ(&w.Mover().CurrentStrategy(), move) << "stripes never change the move strategy";
    }
}

}  // namespace
