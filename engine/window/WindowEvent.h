#pragma once
// Input events produced by the window, in window pixels (origin top-left), and its focus.
// Same shape as the input module's InputEvent so the host can map one onto the other.
#include <glm/vec2.hpp>

namespace Engine {

struct WindowEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, FocusLost, FocusGained } kind = Kind::PointerMove;
    glm::vec2 position{};
    int key = 0;  // KeyDown: key code; printable keys are their lower-case ASCII value ('r' = 114)
};

}  // namespace Engine
