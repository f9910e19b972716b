#pragma once
// Live pointer and key input of a window, as the game sees it.
//
// The run keeps one logical window size for its whole length (the size the window opened with,
// or the replayed tape's): pointer positions are mapped from the current window, through the
// letterboxed reference screen, into that logical window's pixels. Resizing or going full screen
// then changes nothing for the game, and a recorded tape (which stores the logical size) replays
// the same positions in `skein sim`.
#include <span>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/InputEvent.h"
#include "engine/ui/ScreenMapping.h"
#include "engine/window/WindowEvent.h"

namespace Engine {

class LiveInput {
public:
    explicit LiveInput(glm::ivec2 logicalSize);

    glm::ivec2 LogicalSize() const { return logicalSize_; }

    // Appends `events` as input events; `window` maps the current window's pixels (as pointer
    // events report them) to the reference screen.
    void Convert(std::span<const WindowEvent> events, const Ui::ScreenMapping& window,
                 std::vector<Input::InputEvent>& out);

private:
    glm::ivec2 logicalSize_;
    Ui::ScreenMapping logical_;
    glm::vec2 last_{0.0f};
};

}  // namespace Engine
