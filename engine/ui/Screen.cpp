/*
 * Keeps the window size and its mapping in step by rebuilding the mapping on each change. Lookups
 * without a registered screen share one default mapping, built on first use.
 */
#include "engine/ui/Screen.h"

#include "engine/core/Runtime.h"

namespace Engine::Ui {

Screen::Screen(glm::ivec2 windowSize)
    : windowSize_(windowSize), mapping_(ScreenMapping::ForFramebuffer(windowSize)) {}

void Screen::SetWindowSize(glm::ivec2 windowSize) {
    windowSize_ = windowSize;
    mapping_ = ScreenMapping::ForFramebuffer(windowSize);
}

const ScreenMapping& Screen::MappingFor(const Runtime& runtime) {
    if (const Screen* screen = runtime.GetService<Screen>()) return screen->Mapping();
    static const ScreenMapping fallback = ScreenMapping::ForFramebuffer(kDefaultWindowSize);
    return fallback;
}

}  // namespace Engine::Ui
