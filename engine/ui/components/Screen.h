#pragma once
// The window the pointer positions of Runtime::Input() refer to: hosts set its size (the window
// host: its logical window; taped runs: the tape's size). Until then the default 540 x 960
// portrait window is assumed. The screen's area in reference units is the reference screen,
// unless a host shows more of it (a tall phone) or less of it safe to use (notches, rounded
// corners): root canvases lay out in the safe rectangle and take clicks in the visible one.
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

    void SetArea(const Rect& visible, const Rect& safe) {
        visible_ = visible;
        safe_ = safe;
    }
    const Rect& VisibleRect() const { return visible_; }
    const Rect& SafeRect() const { return safe_; }

private:
    glm::ivec2 windowSize_ = kDefaultWindowSize;
    ScreenMapping mapping_;
    Rect visible_ = ReferenceRect();
    Rect safe_ = ReferenceRect();
};

}  // namespace Engine::Ui
