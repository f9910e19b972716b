#pragma once
// Places a UI object inside its parent's rectangle (see RectLayout for the meaning of the fields).
// Objects without one under a Canvas take their parent's rectangle.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/RectLayout.h"

namespace Engine {
class TypeRegistry;
}

namespace Engine::Ui {

class RectTransform final : public Component {
public:
    static void Register(TypeRegistry& types);

    RectLayout Layout() const { return {anchorMin_, anchorMax_, pivot_, anchoredPosition_, sizeDelta_}; }
    void SetLayout(const RectLayout& layout);
    void SetAnchoredPosition(glm::vec2 position) { anchoredPosition_ = position; }
    void SetSizeDelta(glm::vec2 size) { sizeDelta_ = size; }

private:
    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 sizeDelta_{100.0f};
};

}  // namespace Engine::Ui
