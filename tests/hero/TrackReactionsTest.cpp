// The hero on the track: finish gates end the run at the first gate its stack cannot open,
// separators narrow the clamp, gaps are bridged with paid thread pieces (or kill a hero with too
// few threads), obstacles cost threads and the zipper's boost ends with the run.
#include <gtest/gtest.h>

#include <typeinfo>

#include "engine/physics/components/Collider.h"
#include "hero/ConstantSpeedMoveStrategy.h"
#include "hero/DefaultMoveStrategy.h"
#include "hero/FallMoveStrategy.h"
#include "hero/HeroRoadCollisionTracker.h"
#include "hero/HeroRoadGapFiller.h"
#include "hero/HeroStateChanger.h"
#include "engine/render/components/TextLabel.h"
#include "hero/SimpleFinishGate.h"
#include "kit/bus/HeroMessages.h"
#include "kit/bus/InteractiveMessages.h"
#include "kit/bus/MessageExtension.h"
#include "kit/bus/ServiceMessages.h"
#include "tests/hero/HeroWorld.h"
#include "tests/support/AllocationCounter.h"

namespace {

using HeroTest::HeroWorld;
using nlohmann::json;
using Zelmaron::MessageExtension;

// Builds a gate at z from the shared template, overriding the range and the dead end flag. The
// name lets a test find the gate or recognise it as the last one reached.
json FinishGate(const std::string& name, float z, int min, int max, bool deadEnd = false) {
    return {{"template", "templates/finish_gate.json"},
            {"name", name},
            {"position", {0, 0, z}},
            {"overrides",
             {{":SimpleFinishGate", {{"minStackValue", min}, {"maxStackValue", max}, {"isDeadEnd", deadEnd}}}}}};
}

// Records how the run ended and every thread piece laid.
struct RunLog {
    // The handlers capture this, so a log must stay at one address while it is subscribed. The bag
    // is declared last and is therefore destroyed first, which ends the subscriptions before the
    // vectors they write to are gone. Create the log after the world, since making a world resets
    // the bus.
    RunLog() {
        bag.Add(MessageExtension::Receive<Zelmaron::Service::Message::EndGameMessage>().Subscribe(
            [this](const auto& m) { ends.push_back(m.IsWin()); }));
        bag.Add(MessageExtension::Receive<Quib::Hero::Message::ThreadPieceLaidMessage>().Subscribe(
            [this](const auto& m) { pieces.push_back(m.Z()); }));
    }
    std::vector<bool> ends;
    std::vector<float> pieces;
    Engine::Rx::SubscriptionBag bag;
};

Quib::Hero::HeroStateChanger& Changer(HeroWorld& w) { return *w.Hero().Get<Quib::Hero::HeroStateChanger>(); }

// Both limits are exclusive: the range 10 to 20 opens for 11 up to 19. With both limits at 0 no
// count fits between them, and a dead end refuses even a count well inside its range.
TEST(FinishGates, OpenStrictlyInsideTheirRange) {
    HeroWorld w(json::array({FinishGate("Range", 100, 10, 20), FinishGate("DeadEnd", 110, 0, 100, true),
                             FinishGate("Unset", 120, 0, 0)}));
    struct Case {
        const char* gate;
        int count;
        bool opens;
    };
    for (const Case c : {Case{"Range", 10, false}, Case{"Range", 11, true}, Case{"Range", 19, true}, Case{"Range", 20, false},
                         Case{"DeadEnd", 50, false}, Case{"Unset", 0, false}}) {
        auto* gate = w.Runtime().Find(c.gate)->Get<Quib::Interactive::SimpleFinishGate>();
        EXPECT_EQ(gate->CanOpen(c.count), c.opens) << c.gate << " with " << c.count;
    }
    // The label shows the first and last count that open the gate, not the limits from the
    // settings, so 10 and 20 read as 11-19.
    EXPECT_EQ(w.Runtime().Find("Range")->GetTransform().Find("Label")->GetGameObject().Get<Engine::Graphics::TextLabel>()->Text(),
              "11-19");
}

// With 30 threads G1 (0 to 100) and G2 (10 to 100) open, while G3 needs more than 50 and stops the
// hero. G4 would open for 30 as well, so a count of 2 shows that the run really ended at G3.
TEST(FinishGates, TheRunEndsAtTheFirstGateTheStackCannotOpen) {
    HeroWorld w(json::array({FinishGate("G1", 20, 0, 100), FinishGate("G2", 25, 10, 100), FinishGate("G3", 30, 50, 100),
                             FinishGate("G4", 35, 0, 100)}));
    RunLog log;
    w.Stack().AddThread(30);
    w.Tap();
    w.Seconds(6);
    EXPECT_EQ(Changer(w).FinishGatesOpened(), 2);
    ASSERT_NE(Changer(w).LastFinishGate(), nullptr);
    EXPECT_EQ(Changer(w).LastFinishGate()->GetGameObject().Name(), "G3");
    // Being stopped by a gate counts as a win: the gates decide how far the hero gets, not whether
    // the run succeeds.
    EXPECT_EQ(log.ends, std::vector<bool>{true});
    // The hero stands before the third gate, facing back along the track, and drags do nothing.
    EXPECT_EQ(typeid(w.Mover().CurrentStrategy()), typeid(Quib::Hero::DefaultMoveStrategy));
    EXPECT_LT(w.Hero().GetTransform().Position().z, 30.0f);
    const float x = w.SlideX();
    w.Drag(100, 300, 10);
    EXPECT_EQ(w.SlideX(), x);
    EXPECT_EQ(w.Stack().CurrentStackCount(), 30) << "gates only read the count";
}

// Separators narrow the clamp on the side they stand; leaving one restores the default clamp.
TEST(Separators, TheTouchedSeparatorBecomesTheLimitOnItsSide) {
    struct Case {
        float heroX;
        float separatorX;
        glm::vec2 inside;
    };
    for (const Case c : {Case{0.0f, 1.5f, {-5.0f, 1.5f}}, Case{2.0f, 1.5f, {1.5f, 5.0f}}, Case{1.5f, 1.5f, {-5.0f, 1.5f}},
                         Case{-2.0f, -1.0f, {-5.0f, -1.0f}}}) {
        SCOPED_TRACE(::testing::Message() << "hero at " << c.heroX << ", separator at " << c.separatorX);
        // A separator wide enough to reach the hero's collider wherever it runs.
        const json separator = {{"name", "Separator"},
                                {"layer", "RoadSeparator"},
                                {"position", {c.separatorX, 0.5, 15}},
                                {"components", {{{"type", "BoxCollider"}, {"size", {3.5, 1, 10}}}}}};
        HeroWorld w(json::array({separator}), nullptr, {{":HeroSettings", {{"clamp", {-5, 5}}}}});
        // Only the slide model is shifted and the root stays at x 0. The side must therefore be
        // judged by the slide model: the first two cases differ in nothing else, yet expect
        // different limits.
        w.Settings().SlideModel()->SetLocalPosition({c.heroX, 0, 0});
        w.Tap();
        w.Seconds(1.8);  // z about 10.6: inside the separator (z 10 to 20)
        EXPECT_EQ(w.Settings().Clamp(), c.inside);
        w.Seconds(2.0);  // past it
        EXPECT_EQ(w.Settings().Clamp(), glm::vec2(-5.0f, 5.0f));
    }
}

// The filler on its own, fed road phases by hand while the standing hero is moved: spacing,
// batches and the fill-up on landing.
class GapFiller : public ::testing::Test {
protected:
    void Make(float placementDistance, int pricePerThreadOnGap, int threads) {
        w = std::make_unique<HeroWorld>(json::array(), nullptr,
                                        json{{":HeroSettings", {{"placementDistance", placementDistance},
                                                                {"pricePerThreadOnGap", pricePerThreadOnGap}}}});
        Start(threads);
    }
    // After the hero has settled on the road (its first contact), with a log that listens from
    // now on (making the world reset the bus).
    void Start(int threads) {
        w->Frames(3);
        log = std::make_unique<RunLog>();
        w->Stack().AddThread(threads);
        tracker = std::make_unique<Quib::Hero::HeroRoadCollisionTracker>(*w->Hero().GetInChildren<Engine::Physics::Collider>());
        filler = std::make_unique<Quib::Hero::HeroRoadGapFiller>(w->Settings(), *tracker, w->Stack(), w->Settings());
    }
    std::vector<float>& Pieces() { return log->pieces; }
    void Phase(Zelmaron::Collision::CollisionPhase phase) { tracker->ChangedRoadCollisionPhase().Raise(phase); }
    void MoveHeroTo(float z) {
        w->Hero().GetTransform().SetPosition({0, 0, z});
        w->Frames(1);
    }
    float Bottom() { return w->Settings().HeroBottomPointPosition().z; }

    std::unique_ptr<HeroWorld> w;
    std::unique_ptr<RunLog> log;
    std::unique_ptr<Quib::Hero::HeroRoadCollisionTracker> tracker;
    std::unique_ptr<Quib::Hero::HeroRoadGapFiller> filler;
};

// Five threads, a spacing of 1 and batches of 2. Leaving the road lays one piece at once (4
// threads left). At 0.9 past it nothing happens; at 1.5 a whole batch goes down at 1 and 2 past
// the first piece (2 left), so the second piece of the batch lies ahead of the hero.
TEST_F(GapFiller, LaysABatchOnceTheHeroIsMoreThanOneSpacingPastTheLastPiece) {
    Make(1.0f, 2, 5);
    Phase(Zelmaron::Collision::CollisionPhase::Exit);
    ASSERT_EQ(Pieces().size(), 1u) << "the first piece, under the hero";
    const float first = Pieces()[0];
    EXPECT_FLOAT_EQ(first, Bottom());
    EXPECT_EQ(w->Stack().CurrentStackCount(), 4);
    MoveHeroTo(w->Hero().GetTransform().Position().z + 0.9f);
    EXPECT_EQ(Pieces().size(), 1u) << "not yet one spacing past";
    MoveHeroTo(w->Hero().GetTransform().Position().z + 0.6f);  // 1.5 past the last piece
    ASSERT_EQ(Pieces().size(), 3u) << "one batch of two";
    EXPECT_NEAR(Pieces()[1] - first, 1.0f, 1e-4f);
    EXPECT_NEAR(Pieces()[2] - first, 2.0f, 1e-4f);
    EXPECT_EQ(w->Stack().CurrentStackCount(), 2);
}

// Landing lays a piece for each whole spacing still open: 3.7 past the first piece gives three
// more, at 1, 2 and 3, and 0.9 gives none.
TEST_F(GapFiller, LandingFillsTheRestOfTheDistance) {
    struct Case {
        float past;
        std::size_t more;
    };
    for (const Case c : {Case{3.7f, 3}, Case{0.9f, 0}}) {
        SCOPED_TRACE(c.past);
        Make(1.0f, 1, 10);
        Phase(Zelmaron::Collision::CollisionPhase::Exit);
        const float bottom = Bottom();
        // The position is set without running a frame, so the normal laying gets no turn and the
        // pieces counted below come from the landing alone.
        w->Hero().GetTransform().SetPosition(w->Hero().GetTransform().Position() + glm::vec3(0, 0, c.past));
        ASSERT_NEAR(Bottom() - bottom, c.past, 1e-4f);
        Phase(Zelmaron::Collision::CollisionPhase::Enter);
        EXPECT_EQ(Pieces().size(), 1 + c.more);
        EXPECT_FALSE(filler->IsFilling());
    }
}

// A failed payment switches the filler off for the rest of the gap. With no threads that happens
// at the first piece, so neither the move to z 10 nor the landing lays anything afterwards.
TEST_F(GapFiller, NoThreadsLayNothingAndTheFirstFailedPaymentStopsLaying) {
    Make(1.0f, 3, 0);
    Phase(Zelmaron::Collision::CollisionPhase::Exit);
    EXPECT_TRUE(Pieces().empty());
    EXPECT_FALSE(filler->IsFilling());
    MoveHeroTo(10.0f);
    Phase(Zelmaron::Collision::CollisionPhase::Enter);
    EXPECT_TRUE(Pieces().empty());

    Make(1.0f, 3, 2);
    Phase(Zelmaron::Collision::CollisionPhase::Exit);
    // Leaving the road used one of the two threads. The batch of 3 lays one piece with the other,
    // fails to pay for the next and stops, for two pieces in total.
    MoveHeroTo(w->Hero().GetTransform().Position().z + 1.5f);  // a batch of 3 with 1 thread left
    EXPECT_EQ(Pieces().size(), 2u);
    EXPECT_FALSE(filler->IsFilling());
}

TEST_F(GapFiller, ThePoolGrowsByTenAndLayingFromAWarmPoolAllocatesNothing) {
    w = std::make_unique<HeroWorld>(json::array(), nullptr, json{{":HeroSettings", {{"poolCount", 0}, {"placementDistance", 0.5}}}});
    Start(60);
    // Counts the pool's copies by their numbered names. The search goes up to 100, well above the
    // 40 expected, so a pool that grew too far would show.
    auto copies = [&] {
        int n = 0;
        for (int i = 0; i < 100; ++i) n += w->Runtime().Find("ThreadPiece: " + std::to_string(i)) ? 1 : 0;
        return n;
    };
    Phase(Zelmaron::Collision::CollisionPhase::Exit);
    EXPECT_EQ(copies(), 10) << "a dry pool makes a batch of ten";
    // A step of 0.6 exceeds the spacing of 0.5, so each move lays one piece: 31 with the first.
    // The hero gains 0.1 on the pieces with each step, yet a frame still lays a single batch. Four
    // batches of ten copies cover the 31.
    for (int i = 0; i < 30; ++i) MoveHeroTo(w->Hero().GetTransform().Position().z + 0.6f);
    EXPECT_EQ(Pieces().size(), 31u);
    EXPECT_EQ(copies(), 40);

    // With copies to spare (and the coil's tweens warm), laying a piece allocates nothing.
    filler.reset();
    tracker.reset();
    w = std::make_unique<HeroWorld>(json::array(), nullptr, json{{":HeroSettings", {{"poolCount", 40}, {"placementDistance", 0.5}}}});
    Start(80);
    // Room for 64 entries keeps the log's own vector from growing, since 31 pieces will be
    // recorded and an allocation here would be counted against the filler.
    log->pieces.reserve(64);
    w->Seconds(4);  // the coil has grown to its 80 threads
    Phase(Zelmaron::Collision::CollisionPhase::Exit);
    // Ten steps warm up the laying before the counter starts. With the first piece and the 20
    // measured steps that makes 31 pieces, below the 40 copies in the pool, so the pool has no
    // need to grow.
    for (int i = 0; i < 10; ++i) MoveHeroTo(w->Hero().GetTransform().Position().z + 0.6f);
    const TestSupport::AllocationCounter counter;
    for (int i = 0; i < 20; ++i) MoveHeroTo(w->Hero().GetTransform().Position().z + 0.6f);
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_EQ(w->Stack().CurrentStackCount(), 80 - 31);
}

// A real gap: a hero with enough threads bridges it and walks on; one with too few, or none, dies
// over it, and nothing reacts afterwards.
TEST(Gaps, ARunBridgesAGapOrFallsIntoIt) {
    const json road = json::array({HeroWorld::RoadPiece(-10, 20), HeroWorld::RoadPiece(24, 200)});
    {
        HeroWorld w(json::array(), road);
        RunLog log;
        w.Stack().AddThread(20);
        w.Tap();
        w.Seconds(3.6);  // over the gap (z 20 to 24): sewing speed, laying
        EXPECT_FLOAT_EQ(w.Mover().HeroCurrentSpeed(), w.Settings().SewingSpeed());
        EXPECT_FALSE(log.pieces.empty());
        w.Seconds(1.5);  // across
        EXPECT_FLOAT_EQ(w.Mover().HeroCurrentSpeed(), w.Settings().Speed());
        EXPECT_TRUE(log.ends.empty());
        EXPECT_EQ(w.Stack().CurrentStackCount(), 20 - static_cast<int>(log.pieces.size()));
        for (std::size_t i = 1; i < log.pieces.size(); ++i) {
            EXPECT_NEAR(log.pieces[i] - log.pieces[i - 1], w.Settings().PlacementDistance(), 0.02f);
        }
    }
    {
        // With no threads at all the first piece cannot be paid for: the run is lost there too.
        HeroWorld w(json::array({FinishGate("After", 60, 0, 100)}), road);
        RunLog log;
        w.Tap();
        w.Seconds(4);
        EXPECT_TRUE(log.pieces.empty());
        EXPECT_EQ(log.ends, std::vector<bool>{false});
        EXPECT_EQ(typeid(w.Mover().CurrentStrategy()), typeid(Quib::Hero::FallMoveStrategy));
    }
    {
        HeroWorld w(json::array({FinishGate("After", 60, 0, 100)}), road);
        RunLog log;
        w.Stack().AddThread(3);
        w.Tap();
        w.Seconds(4);
        EXPECT_EQ(log.pieces.size(), 3u);
        EXPECT_EQ(log.ends, std::vector<bool>{false});
        EXPECT_EQ(typeid(w.Mover().CurrentStrategy()), typeid(Quib::Hero::FallMoveStrategy));
        const float y = w.Hero().GetTransform().Position().y;
        w.Tap();
        w.Stack().AddThread(5);
        w.Seconds(8);
        EXPECT_LT(w.Hero().GetTransform().Position().y, y) << "falling";
        EXPECT_EQ(log.ends, std::vector<bool>{false}) << "no second end, no win at the gate beyond";
        EXPECT_EQ(Changer(w).FinishGatesOpened(), 0);
    }
}

// The cost is taken from the stack but stops at zero: 3 from 5 leaves 2, 3 from 2 leaves 0, and an
// obstacle worth 0 takes nothing. Running dry on the road does not end the run, unlike over a gap.
TEST(Obstacles, EachContactCostsItsValue) {
    struct Case {
        int value;
        int threads;
        int left;
    };
    for (const Case c : {Case{3, 5, 2}, Case{3, 2, 0}, Case{0, 4, 4}}) {
        SCOPED_TRACE(::testing::Message() << "value " << c.value << ", " << c.threads << " threads");
        HeroWorld w(json::array({{{"template", "templates/obstacle.json"},
                                  {"position", {0, 0, 10}},
                                  {"overrides", {{":SimpleObstacle", {{"value", c.value}}}}}}}));
        RunLog log;
        w.Stack().AddThread(c.threads);
        w.Tap();
        w.Seconds(3);
        EXPECT_EQ(w.Stack().CurrentStackCount(), c.left);
        EXPECT_TRUE(log.ends.empty()) << "on the road an empty stack is not fatal";
        EXPECT_GT(w.Hero().GetTransform().Position().z, 12.0f) << "the hero runs on";
    }
}

// The boost starts at about 1.2 s. It still holds at 3.8 s, 2.6 s after the start, and is gone by
// 4.8 s, 3.6 s after it, so its duration lies between those two.
TEST(Zipper, BoostsForItsDurationButNeverRestartsAFinishedHero) {
    const json zipper = {{"template", "templates/zipper.json"}, {"position", {0, 0, 10}}};
    {
        HeroWorld w(json::array({zipper}));
        const float speed = w.Settings().Speed();
        w.Tap();
        w.Seconds(1.8);  // boosted since the zipper's edge, at 1.2 s
        EXPECT_FLOAT_EQ(w.Mover().HeroCurrentSpeed(), speed + 2.0f);
        w.Seconds(2.0);
        EXPECT_FLOAT_EQ(w.Mover().HeroCurrentSpeed(), speed + 2.0f);
        w.Seconds(1.0);
        EXPECT_FLOAT_EQ(w.Mover().HeroCurrentSpeed(), speed);
    }
    {
        // The boost's restore comes after the win: the hero stays standing.
        HeroWorld w(json::array({zipper, FinishGate("End", 16, 0, 0, true)}));
        w.Tap();
        w.Seconds(6);
        EXPECT_EQ(typeid(w.Mover().CurrentStrategy()), typeid(Quib::Hero::DefaultMoveStrategy));
        EXPECT_EQ(w.Mover().HeroCurrentSpeed(), 0.0f);
    }
}

}  // namespace
