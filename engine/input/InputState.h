#pragma once
// What game code reads about input during one frame. The host calls BeginFrame() and then applies
// the frame's events in order. Fixed-size storage: nothing is allocated.
#include <array>

#include <glm/vec2.hpp>

#include "engine/input/InputEvent.h"

namespace Engine::Input {

class InputState {
public:
    // Keys that went down in one frame beyond this many are not reported.
    static constexpr int kMaxKeysPerFrame = 32;

    void BeginFrame();
    void Apply(const InputEvent& event);

    bool PointerDown() const { return down_; }  // went down this frame
    // Pressed at the end of this frame, or went down during it (a tap shorter than a frame is held
    // for that frame). False in the frame a press that began earlier is released.
    bool PointerHeld() const { return pressed_ || down_; }
    bool PointerUp() const { return up_; }                   // released this frame
    glm::vec2 PointerPosition() const { return position_; }  // last known, window pixels
    bool KeyDown(int keyCode) const;                         // went down this frame
    bool Focused() const { return focused_; }                // the window has the focus (carried)

private:
    bool pressed_ = false;  // the physical state, carried across frames
    bool focused_ = true;
    bool down_ = false;
    bool up_ = false;
    glm::vec2 position_{};
    std::array<int, kMaxKeysPerFrame> keys_{};
    int keyCount_ = 0;
};

}  // namespace Engine::Input
