#pragma once
// The window the pointer positions of Runtime::Input() refer to, as a runtime service: hosts
// register one (the window host: its logical window; taped runs: the tape's size). Without one the
// default 540 x 960 portrait window is assumed.
#include <glm/vec2.hpp>

#include "engine/ui/ScreenMapping.h"

namespace Engine {
class Runtime;
}

namespace Engine::Ui {

inline constexpr glm::ivec2 kDefaultWindowSize{540, 960};

class Screen {
public:
    explicit Screen(glm::ivec2 windowSize = kDefaultWindowSize);

    glm::ivec2 WindowSize() const { return windowSize_; }
    void SetWindowSize(glm::ivec2 windowSize);
    const ScreenMapping& Mapping() const { return mapping_; }

    // The registered screen's mapping, or the default window's.
    static const ScreenMapping& MappingFor(const Runtime& runtime);

private:
    glm::ivec2 windowSize_;
    ScreenMapping mapping_;
};

}  // namespace Engine::Ui
