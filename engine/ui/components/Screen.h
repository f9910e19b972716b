#pragma once
// The window the pointer positions of Runtime::Input() refer to: hosts set its size (the window
// host: its logical window; taped runs: the tape's size). Until then the default 540 x 960
// portrait window is assumed.
#include <glm/vec2.hpp>

#include "engine/core/System.h"
#include "engine/ui/ScreenMapping.h"

namespace Engine::Ui {

inline constexpr glm::ivec2 kDefaultWindowSize{540, 960};

class Screen final : public System {
public:
    static constexpr SystemSlot Slot = SystemSlot::Screen;

    explicit Screen(Runtime& runtime);

    glm::ivec2 WindowSize() const { return windowSize_; }
    void SetWindowSize(glm::ivec2 windowSize);
    const ScreenMapping& Mapping() const { return mapping_; }

private:
    glm::ivec2 windowSize_ = kDefaultWindowSize;
    ScreenMapping mapping_;
};

}  // namespace Engine::Ui
