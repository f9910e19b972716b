/*
 * Folds one frame's events into flags that game code polls. BeginFrame clears the per-frame flags
 * and the key list, while the pressed state, the focus and the last position carry over, so it has
 * to run before the frame's first Apply.
 */
#include "engine/input/InputState.h"

#include <algorithm>

namespace Engine::Input {

void InputState::BeginFrame() {
    down_ = false;
    up_ = false;
    keyCount_ = 0;
}

void InputState::Apply(const InputEvent& event) {
    switch (event.kind) {
        case InputEvent::Kind::PointerDown:
            pressed_ = true;
            down_ = true;
            position_ = event.position;
            break;
        case InputEvent::Kind::PointerMove: position_ = event.position; break;
        case InputEvent::Kind::PointerUp:
            // A release without a press (e.g. one that began outside the window) is only a move.
            if (pressed_) up_ = true;
            pressed_ = false;
            position_ = event.position;
            break;
        case InputEvent::Kind::KeyDown:
            // KeyDown searches only the first keyCount_ slots, so a key repeated within a frame
            // takes one slot, and codes left in the array from earlier frames do not count.
            if (keyCount_ < kMaxKeysPerFrame && !KeyDown(event.key))
                keys_[static_cast<std::size_t>(keyCount_++)] = event.key;
            break;
        case InputEvent::Kind::FocusLost: focused_ = false; break;
        case InputEvent::Kind::FocusGained: focused_ = true; break;
    }
}

bool InputState::KeyDown(int keyCode) const {
    const auto end = keys_.begin() + keyCount_;
    return std::find(keys_.begin(), end, keyCode) != end;
}

}  // namespace Engine::Input
