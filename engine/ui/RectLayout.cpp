/*
 * Places an anchored rectangle inside its parent. With anchors 0 and 1, pivot 0.5 and sizeDelta
 * -40 on the 1080 x 1920 screen, the size is 1040 x 1880 and min is (20, 20).
 */
#include "engine/ui/RectLayout.h"

#include <algorithm>

namespace Engine::Ui {

Rect Resolve(const RectLayout& layout, const Rect& parent) {
    const glm::vec2 anchorLo = parent.min + parent.size * layout.anchorMin;
    const glm::vec2 anchorHi = parent.min + parent.size * layout.anchorMax;
    const glm::vec2 rawSize = (anchorHi - anchorLo) + layout.sizeDelta;
    const glm::vec2 pivotPoint = anchorLo + (anchorHi - anchorLo) * layout.pivot + layout.anchoredPosition;
    const glm::vec2 size{std::max(rawSize.x, 0.0f), std::max(rawSize.y, 0.0f)};
    return Rect{pivotPoint - size * layout.pivot, size};
}

}  // namespace Engine::Ui
