/*
 * Keeps the window size and the mapping derived from it in step by replacing both together.
 */
#include "engine/ui/components/Screen.h"

namespace Engine::Ui {

Screen::Screen(Runtime& runtime) : System(runtime), mapping_(ScreenMapping::ForFramebuffer(kDefaultWindowSize)) {}

void Screen::SetWindowSize(glm::ivec2 windowSize) {
    windowSize_ = windowSize;
    mapping_ = ScreenMapping::ForFramebuffer(windowSize);
}

}  // namespace Engine::Ui
