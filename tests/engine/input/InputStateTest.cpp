/*
 * Feeds hand-built events to an InputState and checks what it answers frame by frame. BeginFrame
 * opens a frame, Apply adds its events, and only then are the queries read, so each expectation
 * covers a whole frame and not a single event. One state object lives through a whole test, which
 * is how carry-over from one frame to the next gets checked.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/InputState.h"

namespace Engine::Input {
namespace {

using Kind = InputEvent::Kind;

InputEvent At(Kind kind, float x, float y) { return {kind, {x, y}, 0}; }
InputEvent Key(int code) { return {Kind::KeyDown, {}, code}; }

TEST(InputStateTest, PointerDownHeldAndUpPerFrame) {
    struct Frame {
        std::vector<InputEvent> events;
        bool down, held, up;
    };
    // The rows are consecutive frames of one state, so moving a row changes the meaning of those
    // after it. Held means down at some time in the frame: the tap reports all three flags, though
    // the pointer is up again at its end.
    const std::vector<Frame> frames = {
        {{}, false, false, false},
        {{At(Kind::PointerDown, 10, 20)}, true, true, false},
        {{At(Kind::PointerMove, 15, 20)}, false, true, false},
        {{}, false, true, false},
        {{At(Kind::PointerUp, 16, 21)}, false, false, true},
        {{At(Kind::PointerDown, 1, 1), At(Kind::PointerUp, 2, 2)}, true, true, true},  // a tap within one frame
        {{}, false, false, false},
        {{At(Kind::PointerUp, 3, 3)}, false, false, false},  // a release without a press
        {{At(Kind::PointerDown, 4, 4)}, true, true, false},
        {{At(Kind::PointerUp, 5, 5), At(Kind::PointerDown, 6, 6)}, true, true, true},  // released and pressed again
        {{}, false, true, false},
    };
    InputState state;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        state.BeginFrame();
        for (const InputEvent& event : frames[i].events) state.Apply(event);
        EXPECT_EQ(state.PointerDown(), frames[i].down) << "frame " << i;
        EXPECT_EQ(state.PointerHeld(), frames[i].held) << "frame " << i;
        EXPECT_EQ(state.PointerUp(), frames[i].up) << "frame " << i;
    }
    EXPECT_EQ(state.PointerPosition(), glm::vec2(6, 6));  // last known, kept across frames
}

TEST(InputStateTest, KeysCountOnlyInTheFrameTheyWentDown) {
    InputState state;
    state.BeginFrame();
    state.Apply(Key('r'));
    state.Apply(Key('r'));
    // Twice as many keys as fit in a frame must do no harm: the earliest ones, 114 (the code of
    // 'r') and 1000, are still found afterwards.
    for (int code = 1000; code < 1000 + 2 * InputState::kMaxKeysPerFrame; ++code) state.Apply(Key(code));
    EXPECT_TRUE(state.KeyDown(114));
    EXPECT_TRUE(state.KeyDown(1000));
    EXPECT_FALSE(state.KeyDown('q'));
    state.BeginFrame();
    EXPECT_FALSE(state.KeyDown('r'));
}

}  // namespace
}  // namespace Engine::Input
