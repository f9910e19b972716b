/*
 * Turns a canvas hierarchy into a flat list of resolved rectangles and uses it to route pointer
 * presses to buttons. Collect walks the tree parents first, and ButtonAt searches that list
 * backwards, so later nodes win. OnUpdate remembers the button pressed on pointer down and clicks
 * it if the pointer is released over it.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"

namespace Engine::Ui {

namespace {

template <class T>
T* EnabledComponent(const GameObject& object) {
    T* c = object.Get<T>();
    return c && c->Enabled() ? c : nullptr;
}

void Visit(const GameObject& object, const Rect& parentRect, std::vector<UiNode>& out) {
    // Skipping an inactive object also skips its whole subtree.
    if (!object.ActiveSelf()) return;
    // An object without a RectTransform hands its parent's rectangle on to its children unchanged.
    Rect rect = parentRect;
    if (const RectTransform* rt = object.Get<RectTransform>()) rect = Resolve(rt->Layout(), parentRect);
    UiNode node{const_cast<GameObject*>(&object), rect, EnabledComponent<Image>(object), EnabledComponent<Text>(object),
                EnabledComponent<Button>(object)};
    if (node.image || node.text || node.button) out.push_back(node);
    for (const Transform* child : object.GetTransform().Children()) Visit(child->GetGameObject(), rect, out);
}

}  // namespace

// A root canvas also visits the canvases nested below it, so they must not handle the same pointer
// event again.
bool Canvas::IsRoot() const {
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent()) {
        if (t->GetGameObject().Get<Canvas>()) return false;
    }
    return true;
}

// Appends to out without clearing it. Ancestors are checked here because Visit tests just each
// object's own active flag.
void Canvas::Collect(std::vector<UiNode>& out) const {
    if (!GetGameObject().ActiveInHierarchy()) return;
    Visit(GetGameObject(), ReferenceRect(), out);
}

Button* Canvas::ButtonAt(const std::vector<UiNode>& nodes, const ScreenMapping& mapping, glm::vec2 windowPx) {
    if (!mapping.InViewport(windowPx)) return nullptr;
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        const bool target = it->button || (it->image && it->image->BlocksClicks());
        if (!target || !mapping.HitTest(windowPx, it->rect)) continue;
        // A blocking image without an enabled button of its own passes the hit to a button found
        // through its parents, so a button's child images can be clicked.
        Button* button = it->button ? it->button : it->object->GetInParents<Button>();
        // The frontmost target decides even when it yields no button, so a non-interactable button
        // still shields what lies behind it.
        return button && button->Enabled() && button->Interactable() ? button : nullptr;
    }
    return nullptr;
}

void Canvas::OnUpdate() {
    const Input::InputState& input = GetRuntime().Input();
    if (!input.PointerDown() && !input.PointerUp()) return;
    if (!IsRoot()) return;
    nodes_.clear();
    Collect(nodes_);
    const ScreenMapping& mapping = Screen::MappingFor(GetRuntime());
    const glm::vec2 p = input.PointerPosition();
    // Down is handled before up, so a press and release within one frame still click.
    if (input.PointerDown()) {
        if (Button* old = pressed_.Get()) old->SetPressed(false);
        Button* hit = ButtonAt(nodes_, mapping, p);
        pressed_ = hit ? Ref<Button>(hit) : Ref<Button>();
        if (hit) hit->SetPressed(true);
    }
    if (input.PointerUp()) {
        Button* pressed = pressed_.Get();
        // The press is cleared before Click, because listeners run arbitrary code; nothing in the
        // canvas is touched afterwards.
        pressed_ = nullptr;
        if (pressed) {
            pressed->SetPressed(false);
            if (ButtonAt(nodes_, mapping, p) == pressed) pressed->Click();
        }
    }
}

// Forgets the press, so a release after re-enabling cannot click it.
void Canvas::OnDisable() {
    if (Button* b = pressed_.Get()) b->SetPressed(false);
    pressed_ = nullptr;
}

}  // namespace Engine::Ui
