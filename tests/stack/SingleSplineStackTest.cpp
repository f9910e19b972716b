// The single-row coil, each mesh growing out of its middle by per-frame loops that follow the
// current mesh, spent for good once the first mesh is back at its middle; and the spiral coil that
// jumps one unit per call.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/log/CaptureSink.h"
#include "stack/QuillingSingleSplineStack.h"
#include "stack/SpiralSplineStack.h"
#include "tests/stack/CoilScene.h"

namespace {

using namespace CoilTest;
using Quib::Stack::QuillingSingleSplineStack;
using Quib::Stack::SpiralSplineStack;

class SingleStackTest : public ::testing::Test {
protected:
    void Build(CoilSetup setup) {
        setup.heroStack = false;
        coil = std::make_unique<CoilWorld>(setup);
        coil->Frames(1);  // a frame time for the loops' first steps
        stack = std::make_unique<QuillingSingleSplineStack>(coil->Settings(), coil->meshes);
        emptied = stack->Empty.Add([this] { ++empties; });
    }
    void TearDown() override { stack.reset(); }
    float From(std::size_t i) { return coil->meshes.at(i)->ClipFrom(); }

    std::unique_ptr<CoilWorld> coil;
    std::unique_ptr<QuillingSingleSplineStack> stack;
    Engine::Rx::Subscription emptied;
    int empties = 0;
};

TEST_F(SingleStackTest, AnAddShowsTheMeshAndGrowsItOutwardFromItsMiddleOverTheAddDuration) {
    Build({});
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(From(i), 0.5f);
        EXPECT_EQ(coil->Clip(i), 0.5f);
        EXPECT_FALSE(coil->Shown(i));
    }
    stack->AddUnit();
    EXPECT_TRUE(coil->Shown(0));
    EXPECT_FALSE(coil->Shown(1));
    const float step = 0.25f / 16.0f;  // one frame of the 16-frame add duration
    EXPECT_FLOAT_EQ(coil->Clip(0), 0.5f + step) << "the first step runs inside the call";
    EXPECT_FLOAT_EQ(From(0), 0.5f - step);
    coil->Frames(20);
    EXPECT_FLOAT_EQ(coil->Clip(0), 0.75f);
    EXPECT_FLOAT_EQ(From(0), 0.25f);

    // A removal runs for its own (half) duration at the adding rate: half a unit.
    stack->RemoveUnit();
    coil->Frames(20);
    EXPECT_FLOAT_EQ(coil->Clip(0), 0.625f);
    EXPECT_EQ(stack->CurrentIndex(), 0);
}

TEST_F(SingleStackTest, LoopsRunSideBySideAndAFullMeshHandsOverToTheNext) {
    Build({.perUnit = 0.25});
    stack->AddUnit();
    stack->AddUnit();  // two loops at once: twice the rate
    coil->Frames(20);
    EXPECT_FLOAT_EQ(coil->Clip(0), 1.0f);
    EXPECT_FLOAT_EQ(From(0), 0.0f);

    stack->AddUnit();  // finds mesh 0 full: its loop moves on with the index
    EXPECT_EQ(stack->CurrentIndex(), 1);
    stack->AddUnit();
    EXPECT_TRUE(coil->Shown(1));
    coil->Frames(20);
    // The third loop's first step found mesh 0 full; its other 15 went to mesh 1.
    EXPECT_FLOAT_EQ(coil->Clip(1), 0.5f + 31.0f / 64.0f);
    EXPECT_FLOAT_EQ(coil->Clip(0), 1.0f);
}

TEST_F(SingleStackTest, EmptyingTheFirstMeshRaisesEmptyOnceAndEndsEveryLoopForGood) {
    Engine::Log::CaptureSink log;
    Build({});
    stack->AddUnit();
    coil->Frames(20);
    stack->AddUnit();  // still running when the stack empties
    int frames = 0;
    while (empties == 0 && frames < 200) {
        stack->RemoveUnit();
        coil->Frames(1);
        ++frames;
    }
    ASSERT_EQ(empties, 1);
    EXPECT_TRUE(stack->IsSpent());
    EXPECT_FALSE(coil->Shown(0));
    const float from = From(0);
    const float to = coil->Clip(0);
    stack->RemoveUnit();
    stack->AddUnit();  // a spent stack has nothing left to grow
    coil->Frames(30);
    EXPECT_EQ(empties, 1);
    EXPECT_EQ(From(0), from);
    EXPECT_EQ(coil->Clip(0), to);
    EXPECT_FALSE(coil->Shown(0));
    EXPECT_EQ(log.Count(Engine::Log::Level::Error), 0u) << "an ended loop is not an error";
}

TEST_F(SingleStackTest, AnAddThatFindsTheLastMeshDrawnToBothEndsRaisesFull) {
    Build({.meshes = 1, .perUnit = 0.5});
    int fulls = 0;
    const auto sub = stack->Full.Add([&] { ++fulls; });
    stack->AddUnit();
    coil->Frames(20);
    EXPECT_EQ(fulls, 0);
    stack->AddUnit();
    EXPECT_EQ(fulls, 1);
    EXPECT_EQ(stack->CurrentIndex(), 0) << "the last mesh stays current";
}

TEST_F(SingleStackTest, LoopsOutlivingTheirStackOrTheirMeshesTouchNothing) {
    Build({});
    stack->AddUnit();
    stack->AddUnit();
    stack.reset();
    coil->Frames(5);

    Build({});
    stack->AddUnit();
    coil->Runtime().Destroy(coil->meshes[0]->GetGameObject());
    coil->Frames(20);
    SUCCEED();  // AddressSanitizer holds the proof
}

TEST(SpiralStackTest, StartsAtAQuarterBuiltAtOnceAndJumpsOneUnitPerCall) {
    CoilWorld coil({.meshes = 1, .heroStack = false});
    coil.meshes[0]->SetClipFrom(0.0f);
    SpiralSplineStack stack(*coil.meshes[0], 0.1);
    EXPECT_FLOAT_EQ(coil.Clip(0), 0.25f);
    const std::size_t quarter = coil.meshes[0]->VertexCount();
    EXPECT_GT(quarter, 0u) << "rebuilt inside the call";
    stack.AddUnit();
    stack.AddUnit();
    EXPECT_FLOAT_EQ(coil.Clip(0), 0.45f);
    EXPECT_GT(coil.meshes[0]->VertexCount(), quarter);
    stack.RemoveUnit();
    EXPECT_FLOAT_EQ(coil.Clip(0), 0.35f);
    EXPECT_FALSE(stack.IsFull());
    EXPECT_FALSE(stack.IsEmpty());
}

}  // namespace
