// A short level run by the real hero after a tap: four gates, a zipper and an obstacle straight
// ahead. Each gate changes the stack as it is passed, the zipper announces its boost once and the
// obstacle is reported to the hero's detector with its price.
#include <gtest/gtest.h>

#include <vector>

#include "kit/bus/InteractiveMessages.h"
#include "kit/bus/MessageExtension.h"
#include "kit/collision/ComponentBasedCollisionDetector.h"
#include "kit/collision/Layers.h"
#include "tests/track/TrackWorld.h"
#include "hero/IObstacle.h"

namespace {

using nlohmann::json;
using Quib::Interactive::IObstacle;
using TrackTest::Gate;
using TrackTest::Place;

TEST(TrackRunTest, TheHeroRunsThroughGatesZipperAndObstacle) {
    TrackTest::TrackWorld w(json::array({Gate("Plus5", "Addition", 5, 8), Gate("Times2", "Multiplication", 2, 16),
                             Gate("Minus3", "Subtraction", 3, 24), Gate("Half", "Division", 2, 32),
                             Place("Zipper", "zipper", 40), Place("Obstacle", "obstacle", 50, {{":SimpleObstacle", {{"value", 2}}}})}));
    int boosts = 0;
    auto s = Zelmaron::MessageExtension::Receive<Quib::Interactive::Message::AccelerationMessage>().Subscribe(
        [&](const auto&) { ++boosts; });
    Zelmaron::Collision::ComponentBasedCollisionDetector<IObstacle> detector(
        w.HeroCollider(), &Zelmaron::Collision::ComponentSelector::InParent<IObstacle>, Zelmaron::Collision::Layers::ObstaclesLayer);
    std::vector<int> prices;
    auto d = detector.Collided().Add([&](IObstacle* obstacle) { prices.push_back(obstacle->Value()); });

    w.Tap();
    // The count just past each gate.
    const std::pair<float, int> expected[] = {{8, 5}, {16, 10}, {24, 7}, {32, 3}};
    for (const auto& [z, count] : expected) {
        SCOPED_TRACE(z);
        for (int i = 0; i < 600 && w.Hero().GetTransform().Position().z < z + 1.5f; ++i) w.Frames(1);
        EXPECT_EQ(w.Count(), count);
    }
    for (int i = 0; i < 600 && w.Hero().GetTransform().Position().z < 55.0f; ++i) w.Frames(1);
    EXPECT_GE(w.Hero().GetTransform().Position().z, 55.0f);
    EXPECT_EQ(boosts, 1);
    EXPECT_EQ(prices, std::vector<int>{2});
}

}  // namespace
