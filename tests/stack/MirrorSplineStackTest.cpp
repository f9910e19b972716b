// The mirrored coil: pairs that grow together over the tuned durations, bursts played back one
// tween after another with the queue shortening each, the switch to the next pair when one is
// full, hiding emptied pairs, and a drawn length that stays in step with the units through
// growth and shrinkage across pair boundaries.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "stack/QuillingMirrorSplineStack.h"
#include "tests/stack/CoilScene.h"

namespace {

using namespace CoilTest;
using Quib::Stack::QuillingMirrorSplineStack;

class MirrorStackTest : public ::testing::Test {
protected:
    void Build(CoilSetup setup) {
        setup.heroStack = false;
        coil = std::make_unique<CoilWorld>(setup);
        stack = std::make_unique<QuillingMirrorSplineStack>(coil->Settings(), coil->meshes);
    }
    void TearDown() override { stack.reset(); }
    // Runs frames until the running change and the queue are done; returns the frames it took.
    int Drain(int limit = 2000) {
        int frames = 0;
        while (stack->IsRunning() && frames < limit) {
            coil->Frames(1);
            ++frames;
        }
        EXPECT_FALSE(stack->IsRunning()) << "the coil never settled";
        return frames;
    }
    // Sum of the drawn clip of the shown right halves, checking each pair's halves agree.
    float Drawn(int pairs) {
        float drawn = 0.0f;
        for (int i = 0; i < pairs; ++i) {
            const auto r = static_cast<std::size_t>(i);
            const auto l = static_cast<std::size_t>(i + pairs);
            EXPECT_EQ(coil->Clip(r), coil->Clip(l)) << "pair " << i;
            EXPECT_EQ(coil->Shown(r), coil->Shown(l)) << "pair " << i;
            if (coil->Shown(r)) drawn += coil->Clip(r);
        }
        return drawn;
    }

    std::unique_ptr<CoilWorld> coil;
    std::unique_ptr<QuillingMirrorSplineStack> stack;
};

TEST_F(MirrorStackTest, OneAddShowsTheFirstPairAndGrowsBothHalvesOverTheAddDuration) {
    Build({});
    ASSERT_EQ(stack->PairCount(), 2);
    for (std::size_t i = 0; i < 4; ++i) {  // authored full and visible; the stack starts empty
        EXPECT_EQ(coil->Clip(i), 0.0f);
        EXPECT_FALSE(coil->Shown(i));
    }

    stack->AddUnit();
    EXPECT_TRUE(coil->Shown(0));
    EXPECT_TRUE(coil->Shown(2));
    EXPECT_FALSE(coil->Shown(1));
    EXPECT_FALSE(coil->Shown(3));
    EXPECT_FLOAT_EQ(stack->LastTweenDuration(), 0.25f);

    coil->Frames(8);
    EXPECT_GT(coil->Clip(0), 0.0f);
    EXPECT_LT(coil->Clip(0), 0.25f);
    EXPECT_EQ(coil->Clip(0), coil->Clip(2));
    coil->Frames(7);
    EXPECT_TRUE(stack->IsRunning());
    coil->Frames(1);  // 16 frames of 1/64 s
    EXPECT_FALSE(stack->IsRunning());
    EXPECT_FLOAT_EQ(coil->Clip(0), 0.25f);
    EXPECT_FLOAT_EQ(coil->Clip(2), 0.25f);
    EXPECT_EQ(coil->Clip(1), 0.0f);
    EXPECT_EQ(stack->CurrentMeshIndex(), 0);
}

TEST_F(MirrorStackTest, ABurstPlaysBackInOrderEachTweenShortenedByTheChangesWaitingBehindIt) {
    Build({});
    stack->AddUnit();
    stack->AddUnit();
    stack->AddUnit();
    EXPECT_EQ(stack->QueuedChanges(), 2u);

    std::vector<float> durations = {stack->LastTweenDuration()};
    std::vector<int> startFrames = {0};
    int frame = 0;
    std::size_t queued = stack->QueuedChanges();
    while (stack->IsRunning() && frame < 200) {
        coil->Frames(1);
        ++frame;
        if (stack->QueuedChanges() < queued) {  // the next change has just started
            queued = stack->QueuedChanges();
            durations.push_back(stack->LastTweenDuration());
            startFrames.push_back(frame);
        }
    }
    ASSERT_EQ(durations.size(), 3u);
    EXPECT_FLOAT_EQ(durations[0], 0.25f);   // nothing waited when it started
    EXPECT_FLOAT_EQ(durations[1], 0.125f);  // one change still waiting behind it
    EXPECT_FLOAT_EQ(durations[2], 0.25f);
    // A chained tween starts counting on the frame after its predecessor completes.
    EXPECT_EQ(startFrames[1], 16);
    EXPECT_EQ(startFrames[2], 24);
    EXPECT_EQ(frame, 40);
    EXPECT_FLOAT_EQ(coil->Clip(0), 0.75f);
    EXPECT_FLOAT_EQ(coil->Clip(2), 0.75f);
}

TEST_F(MirrorStackTest, AFullPairSwitchesOnTheNextAndTheLastPairAbsorbsFurtherAdds) {
    Build({});
    for (int i = 0; i < 4; ++i) stack->AddUnit();
    Drain();
    EXPECT_EQ(coil->Clip(0), 1.0f);
    EXPECT_EQ(stack->CurrentMeshIndex(), 1);
    EXPECT_TRUE(coil->Shown(1));  // switched on at once, still empty
    EXPECT_TRUE(coil->Shown(3));
    EXPECT_EQ(coil->Clip(1), 0.0f);

    for (int i = 0; i < 6; ++i) stack->AddUnit();  // two more than the coil can show
    Drain();
    EXPECT_EQ(stack->CurrentMeshIndex(), 1);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(coil->Clip(i), 1.0f) << i;
        EXPECT_TRUE(coil->Shown(i)) << i;
    }
}

// The drawn length must follow the units: every pair shown carries its share, an empty coil
// shows nothing. Each step is a burst made in one frame, then played back to the end.
TEST_F(MirrorStackTest, TheDrawnLengthFollowsTheUnitsAcrossPairBoundaries) {
    struct Row {
        const char* name;
        std::vector<std::string> bursts;  // '+' adds a unit, '-' removes one
    };
    const std::vector<Row> rows = {
        {"grow into the second pair, shrink one", {"+++++", "-"}},
        {"fill the first pair, then empty it", {"++++", "----"}},
        {"fill the first pair, empty it one by one", {"++++", "-", "-", "-", "-"}},
        {"fill everything, then empty it", {"++++++++", "--------"}},
        {"down into the first pair and back up", {"++++++", "---", "++"}},
        {"interleaved in one burst", {"++++--+-+"}},
        {"shrink one below a full pair, then empty", {"++++", "-", "+", "----"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Build({});
        int units = 0;
        for (const std::string& burst : row.bursts) {
            for (char c : burst) {
                if (c == '+') {
                    stack->AddUnit();
                    ++units;
                } else {
                    stack->RemoveUnit();
                    --units;
                }
            }
            Drain();
            SCOPED_TRACE("after burst " + burst);
            EXPECT_NEAR(Drawn(2), 0.25f * static_cast<float>(units), 1e-5f);
        }
        if (units == 0) {
            for (std::size_t i = 0; i < 4; ++i) EXPECT_FALSE(coil->Shown(i)) << "mesh " << i;
            EXPECT_EQ(stack->CurrentMeshIndex(), 0);
        }
    }
}

TEST_F(MirrorStackTest, ShrinkingAPairToNothingHidesItAndMakesThePairBelowCurrent) {
    Build({});
    for (int i = 0; i < 5; ++i) stack->AddUnit();
    Drain();
    ASSERT_EQ(stack->CurrentMeshIndex(), 1);
    stack->RemoveUnit();
    EXPECT_EQ(Drain(), 8);  // the remove duration
    EXPECT_FALSE(coil->Shown(1));
    EXPECT_FALSE(coil->Shown(3));
    EXPECT_EQ(stack->CurrentMeshIndex(), 0);
    EXPECT_EQ(coil->Clip(0), 1.0f);  // the pair below keeps what it holds
}

TEST_F(MirrorStackTest, AnOddMeshCountLeavesTheLastLeftMeshUnused) {
    Build({.meshes = 5});
    ASSERT_EQ(stack->PairCount(), 2);
    for (int i = 0; i < 8; ++i) stack->AddUnit();
    Drain();
    // Pairs are (0, 2) and (1, 3); mesh 4 is the spare left half.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(coil->Shown(i)) << i;
    EXPECT_FLOAT_EQ(coil->Clip(3), 1.0f);
    EXPECT_FALSE(coil->Shown(4));
    EXPECT_EQ(coil->Clip(4), 0.0f);
}

}  // namespace
