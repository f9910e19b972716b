// Rope zones (thread spending on a fixed schedule, the landing, the two death timings, the rider on
// the drawn rope) and the
// items picked up on the road (loose threads within the stack's capacity, coins and their bob).
#include <gtest/gtest.h>

#include <typeinfo>

#include "engine/render/components/MeshFilter.h"
#include "engine/spline/components/SplineFollowerComponent.h"
#include "hero/ConstantSpeedMoveStrategy.h"
#include "hero/FallMoveStrategy.h"
#include "hero/SplineFollowMoveStrategy.h"
#include "kit/bus/CollectiblesMessages.h"
#include "kit/bus/HeroMessages.h"
#include "kit/bus/MessageExtension.h"
#include "kit/bus/ServiceMessages.h"
#include "tests/hero/HeroWorld.h"
#include "track/Coin.h"

namespace {

using HeroTest::HeroWorld;
using nlohmann::json;
using Zelmaron::MessageExtension;

// A rope zone whose rope starts at z `from` and runs `length` ahead, sagging in the middle.
json RopeZone(float from, float length) {
    return {{"template", "templates/rope_zone.json"},
            {"position", {0, 0, from}},
            {"overrides",
             {{":Spline",
               {{"points", {{0, 0, 0}, {0, -0.4, length * 0.5f}, {0, 0, length}}}}}}}};
}

json ThreadUse(int perSecond) { return {{":HeroSettings", {{"threadUsePerSecond", perSecond}}}}; }

// When (in seconds after getting on the rope) each thread went, the rope messages and the run's end.
struct RideLog {
    explicit RideLog(HeroWorld& w) : world(w) {
        bag.Add(MessageExtension::Receive<Quib::Hero::Message::HeroOnRopeMessage>().Subscribe([this](const auto& m) {
            rope.push_back(m.HasEnteredRope());
            if (m.HasEnteredRope()) entry = Now();
        }));
        bag.Add(MessageExtension::Receive<Zelmaron::Service::Message::EndGameMessage>().Subscribe([this](const auto& m) {
            ends.push_back(m.IsWin());
            endAt = Now() - entry;
        }));
    }
    double Now() const { return world.Runtime().GetTime().SinceStart(); }
    // Call once per frame: records each thread paid since the entry.
    void Watch() {
        const int count = world.Stack().CurrentStackCount();
        if (entry >= 0 && count < last) removals.push_back(Now() - entry);
        last = count;
    }
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s / HeroWorld::Dt + 0.5); ++i) {
            world.Frame();
            Watch();
        }
    }

    HeroWorld& world;
    double entry = -1;
    double endAt = -1;
    int last = 0;
    std::vector<double> removals;
    std::vector<bool> rope;
    std::vector<bool> ends;
    Engine::Rx::SubscriptionBag bag;
};

// The hero reaches a rope at z 6 with 3 threads paid at 2 per second: one every 0.5 s from the
// entry. From the road, the run is lost at the next payment after the last thread; off the road,
// the empty stack kills it at once.
TEST(Rope, ThreadsGoOnScheduleAndTheStackRunningDryKills) {
    struct Case {
        const char* name;
        bool fromRoad;
        int threads;
        std::vector<double> removals;
        double death;
    };
    const double kFrame = HeroWorld::Dt + 1e-6;
    for (const Case& c : {Case{"from the road", true, 3, {0.5, 1.0, 1.5}, 2.0}, Case{"off the road", false, 3, {0.5, 1.0, 1.5}, 1.5},
                          Case{"empty, from the road", true, 0, {}, 0.5}}) {
        SCOPED_TRACE(c.name);
        const json road = c.fromRoad ? json::array({HeroWorld::RoadPiece(-10, 7), HeroWorld::RoadPiece(60, 200)}) : json::array();
        HeroWorld w(json::array({RopeZone(6, 50)}), road, ThreadUse(2));
        RideLog log(w);
        w.Stack().AddThread(c.threads);
        log.last = c.threads;
        w.Tap();
        log.Seconds(4);
        ASSERT_GE(log.entry, 0) << "the hero got on the rope";
        ASSERT_EQ(log.removals.size(), c.removals.size());
        for (std::size_t i = 0; i < c.removals.size(); ++i) EXPECT_NEAR(log.removals[i], c.removals[i], kFrame) << i;
        EXPECT_EQ(log.ends, std::vector<bool>{false});
        EXPECT_NEAR(log.endAt, c.death, kFrame);
        EXPECT_EQ(typeid(w.Mover().CurrentStrategy()), typeid(Quib::Hero::FallMoveStrategy));
        // The fall is not undone by the rope: the follower let go.
        const float y = w.Hero().GetTransform().Position().y;
        log.Seconds(1);
        EXPECT_LT(w.Hero().GetTransform().Position().y, y - 0.5f);
        EXPECT_EQ(log.rope, std::vector<bool>{true}) << "no landing after a fall";
    }
}

// A zipper's boost that ends while the hero rides a rope leaves the ride alone: the hero rides on
// to the rope's end and lands.
TEST(Rope, AZippersBoostEndingOnTheRopeDoesNotUndoTheRide) {
    const json road = json::array({HeroWorld::RoadPiece(-10, 7), HeroWorld::RoadPiece(31, 200)});
    const json zipper = {{"template", "templates/zipper.json"}, {"position", {0, 0, 2}}};
    HeroWorld w(json::array({zipper, RopeZone(6, 24)}), road, ThreadUse(2));
    RideLog log(w);
    w.Stack().AddThread(20);
    log.last = 20;
    w.Tap();
    log.Seconds(2.5);
    ASSERT_EQ(log.rope, std::vector<bool>{true}) << "on the rope while boosted";
    log.Seconds(1.5);  // the boost (3 s from z 2) has ended
    EXPECT_EQ(typeid(w.Mover().CurrentStrategy()), typeid(Quib::Hero::SplineFollowMoveStrategy)) << "still riding";
    log.Seconds(4);
    EXPECT_EQ(log.rope, (std::vector<bool>{true, false})) << "landed at the rope's end";
    EXPECT_TRUE(log.ends.empty());
    EXPECT_FLOAT_EQ(w.Mover().HeroCurrentSpeed(), w.Settings().Speed());
}

TEST(Rope, TheEndOfTheRopeLandsTheHeroWithTheThreadsItHasLeft) {
    const json road = json::array({HeroWorld::RoadPiece(-10, 7), HeroWorld::RoadPiece(21, 200)});
    HeroWorld w(json::array({RopeZone(6, 16)}), road, ThreadUse(2));
    RideLog log(w);
    w.Stack().AddThread(20);
    log.last = 20;
    w.Tap();
    log.Seconds(1.5);
    ASSERT_EQ(log.rope, std::vector<bool>{true});
    EXPECT_EQ(typeid(w.Mover().CurrentStrategy()), typeid(Quib::Hero::SplineFollowMoveStrategy));
    EXPECT_GT(w.Mover().HeroCurrentSpeed(), w.Settings().Speed() * 0.5f) << "gaining speed on the rope";
    log.Seconds(5);
    ASSERT_EQ(log.rope, (std::vector<bool>{true, false}));
    const std::size_t paid = log.removals.size();
    EXPECT_GT(paid, 0u);
    EXPECT_EQ(w.Stack().CurrentStackCount(), 20 - static_cast<int>(paid));
    EXPECT_EQ(typeid(w.Mover().CurrentStrategy()), typeid(Quib::Hero::ConstantSpeedMoveStrategy));
    EXPECT_FLOAT_EQ(w.Mover().HeroCurrentSpeed(), w.Settings().Speed());
    const glm::quat r = w.Hero().GetTransform().Rotation();
    EXPECT_NEAR(std::abs(r.w), 1.0f, 1e-5f) << "facing straight ahead";
    EXPECT_FALSE(w.Hero().Get<Engine::Splines::SplineFollowerComponent>()->Enabled());
    const float z = w.Hero().GetTransform().Position().z;
    log.Seconds(2);
    EXPECT_EQ(log.removals.size(), paid) << "spending ended with the rope";
    EXPECT_NEAR(w.Hero().GetTransform().Position().z - z, 2 * w.Settings().Speed(), 0.2f) << "walking on";
    EXPECT_TRUE(log.ends.empty());
}

// The x of the rope as drawn (the zone's tube mesh in the world) at world z `z`.
float DrawnRopeX(Engine::GameObject& zone, float z) {
    const auto* mesh = zone.Get<Engine::Graphics::MeshFilter>()->GeneratedData();
    const glm::mat4 toWorld = zone.GetTransform().LocalToWorld();
    float sum = 0.0f;
    int count = 0;
    for (const glm::vec3& local : mesh->positions) {
        const glm::vec3 p(toWorld * glm::vec4(local, 1.0f));
        if (std::abs(p.z - z) < 0.2f) {
            sum += p.x;
            ++count;
        }
    }
    EXPECT_GT(count, 0) << "the rope is drawn at z " << z;
    return count ? sum / static_cast<float>(count) : 1e9f;
}

// A hero steered into a lane beside the rope takes hold of it: from a few frames after getting on
// until it lands, the ball is on the rope as drawn, drags on the rope do not take it off, and it
// lands where the rope ends.
TEST(Rope, TheRiderIsOnTheDrawnRopeForTheWholeRide) {
    for (const float dragPx : {-120.0f, 120.0f}) {
        SCOPED_TRACE(dragPx);
        const json road = json::array({HeroWorld::RoadPiece(-10, 11), HeroWorld::RoadPiece(27, 200)});
        json zone = RopeZone(10, 16);
        zone["name"] = "Zone";
        zone["position"] = {0.5, 0, 10};
        HeroWorld w(json::array({zone}), road, ThreadUse(2));
        RideLog log(w);
        w.Stack().AddThread(30);
        w.Tap();
        w.Seconds(0.5);
        w.Drag(270, dragPx, 10);
        ASSERT_GT(std::abs(w.SlideX() - 0.5f), 1.0f) << "in a lane beside the rope";
        Engine::GameObject& rope = *w.Runtime().Find("Zone");
        const Engine::Transform& ball = w.Runtime().Find("Core")->GetTransform();

        int ridden = 0;
        for (int frame = 0; frame < 300 && log.rope.size() < 2; ++frame) {
            // The finger keeps dragging to and fro.
            w.Frame({frame == 0 ? HeroTest::Down(270) : HeroTest::Move(270 + (frame / 20 % 2 ? 150.0f : -150.0f))});
            if (log.rope.empty() || w.Runtime().GetTime().SinceStart() - log.entry < 0.2) continue;
            ++ridden;
            EXPECT_NEAR(ball.Position().x, DrawnRopeX(rope, ball.Position().z), 0.1f) << "z " << ball.Position().z;
        }
        ASSERT_EQ(log.rope, (std::vector<bool>{true, false})) << "rode to the end";
        EXPECT_GT(ridden, 60);
        EXPECT_NEAR(w.SlideX(), 0.5f, 0.05f) << "landed where the rope ends";
    }
}

// A loose thread of value 3 fills the stack only up to its capacity and is used up; an item whose
// collectible sits on the collider's parent is not taken.
TEST(Collectibles, LooseThreadsFillTheStackWithinItsCapacity) {
    json childCollider = {{"name", "Parent"},
                          {"position", {0, 0, 12}},
                          {"components", {{{"type", "CollectibleThread"}}}},
                          {"children", {{{"name", "Child"}, {"components", {{{"type", "BoxCollider"}, {"isTrigger", true}}}}}}}};
    HeroWorld w(json::array({{{"template", "templates/loose_thread.json"},
                              {"position", {0, 0, 6}},
                              {"overrides", {{":CollectibleThread", {{"value", 3}}}}}},
                             childCollider}));
    const int capacity = w.Stack().MaxNumberOfThreads();
    ASSERT_GT(capacity, 2);
    w.Stack().AddThread(capacity - 2);
    w.Tap();
    w.Seconds(1.6);
    EXPECT_EQ(w.Stack().CurrentStackCount(), capacity);
    EXPECT_FALSE(w.Runtime().Find("LooseThread")->ActiveInHierarchy()) << "used up";
    w.Stack().TryRemove();
    w.Seconds(1.5);
    EXPECT_EQ(w.Stack().CurrentStackCount(), capacity - 1) << "the parent's thread is not taken";
    EXPECT_TRUE(w.Runtime().Find("Parent")->ActiveInHierarchy());
}

TEST(Collectibles, CoinsBobUntilTakenThenAnnounceTheirWorthAndGo) {
    HeroWorld w(json::array({{{"name", "Bobbing"}, {"position", {3, 2, 40}}, {"components", {{{"type", "Coin"}}}}},
                             {{"name", "Plain"},
                              {"position", {0, 1, 8}},
                              {"components", {{{"type", "Coin"}, {"cost", 5}}, {{"type", "BoxCollider"}, {"isTrigger", true}}}}},
                             {{"template", "templates/coin.json"}, {"name", "Shiny"}, {"position", {0, 1, 14}}}}));
    std::vector<int> worth;
    Engine::Rx::SubscriptionBag bag;
    bag.Add(MessageExtension::Receive<Quib::Collectibles::Message::AddCoinsMessage>().Subscribe(
        [&](const auto& m) { worth.push_back(m.Value); }));
    Engine::GameObject* bobbing = w.Runtime().Find("Bobbing");
    for (const auto& [seconds, y] : {std::pair{0.5, 1.5f}, {0.5, 1.0f}, {0.5, 1.5f}, {0.5, 2.0f}}) {
        w.Seconds(seconds);
        EXPECT_NEAR(bobbing->GetTransform().Position().y, y, 0.02f);
    }
    w.Tap();
    w.Seconds(3.5);
    EXPECT_EQ(worth, (std::vector<int>{5, 1}));
    EXPECT_EQ(w.Runtime().Find("Plain"), nullptr) << "destroyed without a burst to leave";
    EXPECT_EQ(w.Runtime().Find("Shiny"), nullptr);
    EXPECT_NE(w.Runtime().Find("Burst"), nullptr) << "the burst's copy lives on";
    // Destroying a coin ends its bob.
    auto* coin = bobbing->Get<Quib::Collectibles::Coin>();
    EXPECT_TRUE(coin->IsBobbing());
    w.Runtime().Destroy(*bobbing);
    w.Seconds(0.5);
    EXPECT_EQ(w.Runtime().Find("Bobbing"), nullptr);
}

}  // namespace
