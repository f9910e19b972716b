// The shipped zipper fires once, for the hero only; the shipped obstacle is found by the hero's
// obstacle detector with its price on every contact, and the separator by its separator detector.
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/components/Animator.h"
#include "kit/bus/InteractiveMessages.h"
#include "kit/bus/MessageExtension.h"
#include "kit/collision/ComponentBasedCollisionDetector.h"
#include "kit/collision/LayerBasedCollisionDetector.h"
#include "kit/collision/Layers.h"
#include "tests/track/TrackWorld.h"
#include "hero/IObstacle.h"

namespace {

using nlohmann::json;
using Quib::Interactive::IObstacle;
using Quib::Interactive::Message::AccelerationMessage;
using TrackTest::Place;
using TrackTest::TrackWorld;
using Zelmaron::MessageExtension;

// Places shipped templates in a test level, moves the hero or a crate onto them, and records what
// comes back. The zipper is observed through its published messages and its animator's speed, the
// obstacle and the separator through detectors built on the hero's collider. Every recorder is
// attached before the hero moves, so the first contact is not missed. Moving the hero away and
// back is what turns a lasting contact into a second one.
TEST(ZipperTest, FrozenUntilTheHerosFirstEntryThenAnimatedAndAnnouncedOnce) {
    struct Case {
        const char* what;
        json overrides;
        float speed, acceleration;
        double duration;
    };
    // The first row overrides nothing and so pins the template's own values; the second changes
    // all three settings and expects each to arrive unchanged.
    const Case cases[] = {
        {"defaults", json::object(), 1.0f, 2.0f, 3.0},
        {"tuned", {{":Zipper", {{"animationSpeed", 2.5}, {"accelerationForHero", 4}, {"accelerationDuration", 1.5}}}}, 2.5f, 4.0f,
         1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TrackWorld w(json::array({Place("Zipper", "zipper", 10, c.overrides), TrackTest::Crate(30)}));
        std::vector<AccelerationMessage> sent;
        // The subscription is held in a local so that it spans the crate's visit and both of the
        // hero's entries.
        auto s = MessageExtension::Receive<AccelerationMessage>().Subscribe([&](const AccelerationMessage& m) { sent.push_back(m); });
        Engine::Anim::Animator& animator = *w.Find("Zipper").GetInChildren<Engine::Anim::Animator>();
        // A speed of 0 is what holds the animation still until the hero comes.
        EXPECT_EQ(animator.Speed(), 0.0f);

        // The crate goes onto the zipper and off again before the hero arrives, so a message
        // caused by the crate would be seen on its own.
        w.Find("Crate").GetTransform().SetPosition({0, 0.5f, 10});
        w.Frames(3);
        w.Find("Crate").GetTransform().SetPosition({0, 0.5f, 30});
        EXPECT_TRUE(sent.empty()) << "not the hero";
        EXPECT_EQ(animator.Speed(), 0.0f);

        w.PutHero(10);
        w.PutHero(0);
        w.PutHero(10);
        // Two entries must give one message. The assertion stops the test here if there is none,
        // since element 0 is read next.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].Acceleration(), c.acceleration);
        EXPECT_EQ(sent[0].Duration(), c.duration);
        // The second entry leaves the animation running at the configured speed.
        EXPECT_EQ(animator.Speed(), c.speed);
    }
}

TEST(ObstacleTest, TheHerosDetectorFindsItsPriceOnEveryContact) {
    TrackWorld w(json::array({Place("Obstacle", "obstacle", 10, {{":SimpleObstacle", {{"value", 2}}}})}));
    // The layer narrows which contacts count, and the selector turns a touched collider into the
    // IObstacle handed to the callback.
    Zelmaron::Collision::ComponentBasedCollisionDetector<IObstacle> detector(
        w.HeroCollider(), &Zelmaron::Collision::ComponentSelector::InParent<IObstacle>, Zelmaron::Collision::Layers::ObstaclesLayer);
    std::vector<int> prices;
    // The callback does what a hero would do, reacting first and reading the price afterwards; the
    // reaction must neither alter the price nor remove the obstacle.
    auto s = detector.Collided().Add([&](IObstacle* obstacle) {
        obstacle->DoOnCollision();
        prices.push_back(obstacle->Value());
        // The component found has to sit on the placed object itself and not on one of its
        // children.
        EXPECT_EQ(&obstacle->Transform(), &w.Find("Obstacle").GetTransform());
    });
    w.PutHero(10);
    // Leaving is needed between the contacts; a hero who stayed on the obstacle would make no new
    // one.
    w.PutHero(0);
    w.PutHero(10);
    EXPECT_EQ(prices, (std::vector<int>{2, 2}));
    EXPECT_TRUE(w.Find("Obstacle").ActiveSelf());
}

TEST(SeparatorTest, TheHerosSeparatorDetectorSeesItBeginAndEnd) {
    TrackWorld w(json::array({Place("Separator", "separator", 10, json::object(), 0.6f)}));
    Zelmaron::Collision::LayerBasedCollisionDetector detector(w.HeroCollider(), Zelmaron::Collision::Layers::RoadSeparatorLayer);
    std::vector<Zelmaron::Collision::CollisionPhase> phases;
    auto s = detector.ChangedCollisionPhase().Add([&](Zelmaron::Collision::CollisionData data) { phases.push_back(data.CollisionPhase()); });
    w.PutHero(10);
    // Moving well behind the separator ends the contact. The list must hold exactly one Enter and
    // one Exit, so a phase repeated while the hero stands there would fail the test.
    w.PutHero(-10);
    EXPECT_EQ(phases, (std::vector{Zelmaron::Collision::CollisionPhase::Enter, Zelmaron::Collision::CollisionPhase::Exit}));
}

}  // namespace
