#pragma once
// One input event of the primary pointer (first touch or mouse button 0), the keyboard, or the
// window's focus (lost when it is left or minimised).
#include <glm/vec2.hpp>

namespace Engine::Input {

struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, FocusLost, FocusGained };
    Kind kind = Kind::PointerMove;
    glm::vec2 position{};  // window pixels (pointer events)
    int key = 0;           // key code (KeyDown): ASCII lower case for letters, 'r' = 114

    bool operator==(const InputEvent&) const = default;
};

}  // namespace Engine::Input
