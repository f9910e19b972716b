/*
 * Keeps the five layout values as separate fields, so each is registered under its own name, and
 * copies them in from a RectLayout as a whole. Nothing is resolved here: Canvas reads the layout
 * when it walks the tree.
 */
#include "engine/ui/components/RectTransform.h"

#include "engine/core/TypeRegistry.h"

namespace Engine::Ui {

void RectTransform::Register(TypeRegistry& types) {
    types.Component<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin_)
        .Field("anchorMax", &RectTransform::anchorMax_)
        .Field("pivot", &RectTransform::pivot_)
        .Field("anchoredPosition", &RectTransform::anchoredPosition_)
        .Field("sizeDelta", &RectTransform::sizeDelta_);
}

void RectTransform::SetLayout(const RectLayout& layout) {
    anchorMin_ = layout.anchorMin;
    anchorMax_ = layout.anchorMax;
    pivot_ = layout.pivot;
    anchoredPosition_ = layout.anchoredPosition;
    sizeDelta_ = layout.sizeDelta;
}

}  // namespace Engine::Ui
