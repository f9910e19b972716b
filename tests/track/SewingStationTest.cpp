// The shipped sewing station: from the piece nearest to where the hero entered, one piece is paid
// for and unfolded per fold-out interval until the last piece, the hero's exit or its entry into
// another stripe; the layout command lays pieces along the foundation and is idempotent.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/components/MeshRenderer.h"
#include "tests/track/StationWorld.h"
#include "track/stations/SewingThread.h"
#include "track/stations/SewingThreadsContainer.h"

namespace {

using nlohmann::json;
using Quib::Collectibles::Message::StripeCollisionMessage;
using Quib::Collectibles::Message::StripeType;
using Quib::Interactive::SewingThread;
using Quib::Interactive::SewingThreadsContainer;
using TrackTest::Place;
using TrackTest::StationWorld;
using Zelmaron::Collision::CollisionPhase;

// The station's place on the track; hero positions are written as this plus an offset along the
// station.
constexpr float kStationZ = 12.0f;

// Needs both an enabled renderer and a model wider than zero, so a piece counts from the moment it
// starts to open, not when it reaches its full size.
bool Unfolded(const SewingThread& piece) {
    return piece.GetGameObject().GetInChildren<Engine::Graphics::MeshRenderer>()->Enabled() && piece.Model()->LocalScale().x > 0.0f;
}

SewingThreadsContainer& Station(StationWorld& w) { return *w.Find("Station").Get<SewingThreadsContainer>(); }

TEST(SewingStationTest, PiecesArePaidOneAnIntervalFromTheNearestUntilTheyEndOrTheRunStops) {
    struct Case {
        const char* what;
        int threads;
        // Done 1.2 s after the entry: nothing, leave, or another stripe's (or the station's own) entry.
        std::function<void(StationWorld&)> at1200ms;
        int unfolded, threadsLeft;
    };
    // With an interval of 0.5 s, pieces 7 to 11 open at 0.5, 1.0, 1.5, 2.0 and 2.5 s after the
    // entry. An event at 1.2 s that ends the run therefore leaves 2 pieces open and 10 - 2 = 8
    // threads. Another stripe's exit and the station's own repeated entry do not end it, so all 5
    // open and 5 threads remain. With a stack of 2 the pieces go on opening after the threads run
    // out, and the count stops at 0.
    const Case cases[] = {
        {"never leaves", 10, [](StationWorld&) {}, 5, 5},
        {"leaves", 10, [](StationWorld& w) { w.PutHero(40.0f); }, 2, 8},
        {"enters another stripe", 10,
         [](StationWorld&) {
             Zelmaron::MessageExtension::Publish(StripeCollisionMessage(12345, CollisionPhase::Enter, StripeType::ForStitching));
         },
         2, 8},
        {"another stripe's exit", 10,
         [](StationWorld&) {
             Zelmaron::MessageExtension::Publish(StripeCollisionMessage(12345, CollisionPhase::Exit, StripeType::ForCutting));
         },
         5, 5},
        {"its own entry again", 10,
         [](StationWorld& w) {
             Zelmaron::MessageExtension::Publish(StripeCollisionMessage(Station(w).Id(), CollisionPhase::Enter, StripeType::ForSewing));
         },
         5, 5},
        {"a stack of 2", 2, [](StationWorld&) {}, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StationWorld w(json::array({Place("Station", "sewing_station", kStationZ, {{":SewingThreadsContainer", {{"foldOutTime", 0.5}}}})}));
        w.SetCount(c.threads);
        const std::vector<Engine::Ref<SewingThread>>& pieces = Station(w).Threads();
        ASSERT_EQ(pieces.size(), 12u);

        // Standing on piece 7 (its centre is at z 7.5 of the station): pieces 7 to 11 remain.
        w.PutHero(kStationZ + 7.5f);
        ASSERT_EQ(w.stripes.size(), 1u);
        EXPECT_EQ(w.stripes[0].ID(), Station(w).Id());
        EXPECT_EQ(w.stripes[0].StripeType(), StripeType::ForSewing);
        EXPECT_EQ(w.stripes[0].CollisionPhase(), CollisionPhase::Enter);

        // -1 marks a piece not yet seen open; the times recorded later are compared with 0 to tell
        // the two apart.
        std::vector<double> unfoldedAt(pieces.size(), -1.0);
        bool done = false;
        // The loop has to run well past 2.5 s, when the last piece opens, or the rows that never
        // stop would come up short.
        for (int frame = 0; frame < 240; ++frame) {
            w.Frames(1);
            // Measured from the time the entry message was recorded, not from the end of PutHero,
            // because the intervals start at the entry.
            const double t = w.Runtime().GetTime().SinceStart() - w.stripeTimes[0];
            // Fires on the first frame at or after 1.2 s, between the second and third piece, and
            // the flag keeps it from firing again.
            if (!done && t >= 1.2) {
                c.at1200ms(w);
                done = true;
            }
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                // Keeps only the first frame in which the piece is open.
                if (unfoldedAt[i] < 0 && Unfolded(*pieces[i])) unfoldedAt[i] = t;
            }
        }
        int count = 0;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (unfoldedAt[i] < 0) continue;
            ++count;
            // Must stop the test here, because i - 6 below is unsigned and would wrap to a huge
            // number for a piece before 6.
            ASSERT_GE(i, 7u) << "pieces before the nearest stay folded";
            // Piece 7 is due at 0.5 x 1 = 0.5 s and piece 11 at 0.5 x 5 = 2.5 s. The times are
            // sampled once a frame, hence the tolerance of one and a half frames.
            EXPECT_NEAR(unfoldedAt[i], 0.5 * static_cast<double>(i - 6), 1.5 * StationWorld::Dt) << "piece " << i;
        }
        EXPECT_EQ(count, c.unfolded);
        EXPECT_EQ(w.Count(), c.threadsLeft);
    }
}

TEST(SewingStationTest, LeavingAnnouncesTheExitAndANewEntryStartsAgainFromTheNearestPiece) {
    StationWorld w(json::array({Place("Station", "sewing_station", kStationZ, {{":SewingThreadsContainer", {{"foldOutTime", 0.1}}}})}));
    w.SetCount(20);
    // An offset of 10.5 is the centre of piece 10, so pieces 10 and 11 are due after 0.1 and 0.2
    // s, and the second that follows is ample.
    w.PutHero(kStationZ + 10.5f);
    w.Seconds(1.0);
    w.PutHero(0.0f);
    EXPECT_EQ(w.Count(), 20 - 2) << "pieces 10 and 11";
    // Back in at piece 9: pieces 10 and 11, unfolded already, are paid again.
    w.PutHero(kStationZ + 9.5f);
    w.Seconds(1.0);
    // Starts from the 18 threads left by the first visit and pays for pieces 9, 10 and 11, which
    // leaves 15.
    EXPECT_EQ(w.Count(), 18 - 3);
    EXPECT_EQ(w.events, (std::vector<std::string>{"enter", "exit", "enter"}));
    // Enter and exit alike must carry the station's own id, since the id is what tells one
    // stripe's messages from another's.
    for (const auto& m : w.stripes) EXPECT_EQ(m.ID(), Station(w).Id());
}

TEST(SewingStationTest, LayoutPlacesAlternatingPiecesAlongTheFoundationAndRepeatsItself) {
    struct Case {
        float length, distance;
        std::vector<float> z;  // local z of the pieces, left ones at even places
    };
    // The number of pieces is length / distance rounded to the nearest whole number, with halves
    // going to the even one; piece i then lies at i x distance. A length of 10 with a distance of
    // 2 gives 5 pieces, the last at 4 x 2 = 8.
    const Case cases[] = {
        {10, 2, {0, 2, 4, 6, 8}},
        {3, 2, {0, 2}},      // 1.5 rounds to 2: the templates alone
        {5, 2, {0, 2}},      // 2.5 rounds to the even 2
        {7, 2, {0, 2, 4, 6}},  // 3.5 rounds to 4
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        // The foundation's z scale serves as its length, so overriding it changes how many pieces
        // fit.
        StationWorld w(json::array({Place("Station", "sewing_station", kStationZ,
                                          {{":SewingThreadsContainer", {{"distance", c.distance}}},
                                           {"Foundation:Transform", {{"scale", {4.4, 0.02, c.length}}}}})}));
        SewingThreadsContainer& station = Station(w);
        // Read from the two template pieces before the layout runs; each later piece must take its
        // x from the one on its side.
        const float leftX = station.Left()->GetTransform().LocalPosition().x;
        const float rightX = station.Right()->GetTransform().LocalPosition().x;
        std::vector<const Engine::GameObject*> first;
        // The second run starts from what the first one laid out, and must give the same number of
        // pieces in the same places instead of adding to them.
        for (int run = 0; run < 2; ++run) {
            station.SpawnThreads();
            const auto pieces = w.Find("Station").GetAllInChildren<SewingThread>();
            ASSERT_EQ(pieces.size(), c.z.size());
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                const glm::vec3 p = pieces[i]->GetTransform().LocalPosition();
                EXPECT_FLOAT_EQ(p.z, c.z[i]) << i;
                EXPECT_FLOAT_EQ(p.x, i % 2 == 0 ? leftX : rightX) << i;
            }
            if (run == 0) {
                for (auto* piece : pieces) first.push_back(&piece->GetGameObject());
            } else {
                // Only the two templates must be the same objects after a second run. The other
                // pieces may have been replaced, so their old addresses are not compared.
                EXPECT_EQ(&pieces[0]->GetGameObject(), first[0]);
                EXPECT_EQ(&pieces[1]->GetGameObject(), first[1]);
            }
        }
    }
}

TEST(SewingStationTest, LayoutRefusesAStationItCannotLayOut) {
    StationWorld w(json::array({Place("Station", "sewing_station", kStationZ, {{":SewingThreadsContainer", {{"distance", 0}}}})}));
    // A distance of 0 gives no usable piece count. The refusal has to come before any old piece is
    // removed, which is why the 12 shipped pieces are counted afterwards.
    EXPECT_THROW(Station(w).SpawnThreads(), std::runtime_error);
    EXPECT_EQ(w.Find("Station").GetAllInChildren<SewingThread>().size(), 12u) << "nothing destroyed";
}

}  // namespace
