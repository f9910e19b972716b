#pragma once
// Anchored screen-space rectangles in reference units.
//
// Layout space: reference units (1080 x 1920 for the whole screen), origin at the bottom-left
// corner, x to the right, y up. A rectangle is placed inside its parent by
//   - anchorMin / anchorMax: fractions (0..1) of the parent; equal anchors pin a point, different
//     anchors stretch the rectangle with the parent;
//   - sizeDelta: the size added to the anchored span (the full size when the anchors are equal);
//   - pivot: the point of the rectangle (fractions of its own size) that anchoredPosition places;
//   - anchoredPosition: offset of the pivot from the anchor reference point, which is the
//     anchor span's point at the pivot fraction.
#include <glm/vec2.hpp>

namespace Engine::Ui {

inline constexpr glm::vec2 kReferenceSize{1080.0f, 1920.0f};

struct Rect {
    glm::vec2 min{0.0f};   // bottom-left corner
    glm::vec2 size{0.0f};

    glm::vec2 Max() const { return min + size; }
    glm::vec2 Center() const { return min + size * 0.5f; }
    // Half-open on the max side so that touching rectangles never both claim a point.
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x < min.x + size.x && p.y < min.y + size.y;
    }
};

struct RectLayout {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};
};

// The whole reference screen: {0,0} .. kReferenceSize.
inline Rect ReferenceRect() { return Rect{{0.0f, 0.0f}, kReferenceSize}; }

// The rectangle of `layout` inside `parent`. A negative resulting size is clamped to 0 (the
// rectangle collapses at its pivot) so that hit tests and drawing never see inverted rectangles.
Rect Resolve(const RectLayout& layout, const Rect& parent);

}  // namespace Engine::Ui
