/*
 * Lays out the object tree below a canvas, draws it and turns pointer presses into button clicks.
 * Collect walks the tree into a flat list of nodes with final rectangles, parents before children,
 * and both Draw and OnUpdate rebuild that shared list before using it. List order is the stacking
 * order: Draw gives later nodes higher layers, and ButtonAt searches from the end to find the
 * topmost target. Only a root canvas, one with no canvas among its ancestors, handles the pointer
 * and adds itself to the RenderWorld, so nested canvases are covered by the root's walk.
 */
#include "engine/ui/components/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/components/Button.h"
#include "engine/ui/components/Image.h"
#include "engine/ui/components/RectTransform.h"
#include "engine/ui/components/Screen.h"
#include "engine/ui/components/Text.h"
#include "engine/render/components/RenderWorld.h"

namespace Engine::Ui {

void Canvas::Register(TypeRegistry& types) { types.Component<Canvas>("Canvas").Field("sortOrder", &Canvas::sortOrder_); }

namespace {

template <class T>
T* EnabledComponent(const GameObject& object) {
    // A disabled component counts as missing, so it is neither drawn nor hit.
    T* c = object.Get<T>();
    return c && c->Enabled() ? c : nullptr;
}

// Where a subtree's layout lands on the screen: p -> p * scale + offset. An object's scale and
// position move it and everything below it as one picture, about its pivot.
struct Placement {
    glm::vec2 scale{1.0f};
    glm::vec2 offset{0.0f};

    glm::vec2 Apply(glm::vec2 p) const { return p * scale + offset; }
    Rect Apply(const Rect& r) const { return Rect{Apply(r.min), r.size * scale}; }
};

// `parentRect` is in layout units, before any scale; `transformed`: whether the object's transform
// counts (not the canvas's own).
void Visit(const GameObject& object, const Rect& parentRect, const Placement& parent, bool transformed,
           std::vector<UiNode>& out) {
    // Skips the whole subtree, not just this object.
    if (!object.ActiveSelf()) return;
    Rect rect = parentRect;
    glm::vec2 pivot{0.5f};
    // An object without a RectTransform takes over its parent's rectangle, with the pivot at the
    // centre.
    if (const RectTransform* rt = object.Get<RectTransform>()) {
        const RectLayout layout = rt->Layout();
        rect = Resolve(layout, parentRect);
        pivot = layout.pivot;
    }
    Placement placement = parent;
    if (transformed) {
        const glm::vec3& s = object.GetTransform().LocalScale();
        const glm::vec3& p = object.GetTransform().LocalPosition();
        // Negative scales are clamped to 0, so a picture collapses at its pivot instead of turning
        // inside out.
        const glm::vec2 factor = glm::max(glm::vec2(s.x, s.y), glm::vec2(0.0f));
        if (factor != glm::vec2(1.0f) || p.x != 0.0f || p.y != 0.0f) {
            // Scaled about the pivot, then moved: p -> at + (p - at) * factor + position.
            const glm::vec2 at = rect.min + rect.size * pivot;
            // With pivot point 100, factor 2 and position 10, p = 150 maps to 150 * 2 + 100 * (1 -
            // 2) + 10 = 210, which is 50 doubled from the pivot and moved by 10. The parent's
            // placement is applied on top of that.
            placement.offset = parent.Apply(at * (1.0f - factor) + glm::vec2(p.x, p.y));
            placement.scale = parent.scale * factor;
        }
    }
    // The smaller axis scale is kept for sizes that have a single number, such as text size and
    // corner radius.
    UiNode node{const_cast<GameObject*>(&object), placement.Apply(rect), EnabledComponent<Image>(object),
                EnabledComponent<Text>(object), EnabledComponent<Button>(object),
                std::min(placement.scale.x, placement.scale.y)};
    if (node.image || node.text || node.button) out.push_back(node);
    // Children get the unscaled rect, because scale travels separately in the placement; passing a
    // scaled one would apply it twice.
    for (const Transform* child : object.GetTransform().Children()) Visit(child->GetGameObject(), rect, placement, true, out);
}

}  // namespace

bool Canvas::IsRoot() const {
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent()) {
        if (t->GetGameObject().Get<Canvas>()) return false;
    }
    return true;
}

void Canvas::Collect(std::vector<UiNode>& out) const {
    // Visit checks only each object's own flag, so inactive ancestors of the canvas have to be
    // caught here.
    if (!GetGameObject().ActiveInHierarchy()) return;
    Visit(GetGameObject(), GetRuntime().GetSystem<Screen>().SafeRect(), Placement{}, false, out);
}

Button* Canvas::ButtonAt(const std::vector<UiNode>& nodes, const ScreenMapping& mapping, const Rect& visible,
                         glm::vec2 windowPx) {
    const glm::vec2 p = mapping.WindowToReference(windowPx);
    // The scale is tested because an empty viewport maps every point to (0, 0), which could
    // otherwise hit something.
    if (mapping.Scale() <= 0.0f || !visible.Contains(p)) return nullptr;
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        const bool target = it->button || (it->image && it->image->BlocksClicks());
        if (!target || !it->rect.Contains(p)) continue;
        // A blocking image without its own enabled button passes the hit to a button found through
        // its parents, such as an icon on a button.
        Button* button = it->button ? it->button : it->object->GetInParents<Button>();
        // The search ends at the topmost target even if it yields no usable button, so clicks
        // don't reach what lies beneath.
        return button && button->Enabled() && button->Interactable() ? button : nullptr;
    }
    return nullptr;
}

void Canvas::OnUpdate() {
    const Input::InputState& input = GetRuntime().Input();
    // Layout is collected only in frames where the pointer goes down or up.
    if (!input.PointerDown() && !input.PointerUp()) return;
    if (!IsRoot()) return;
    nodes_.clear();
    Collect(nodes_);
    const Screen& screen = GetRuntime().GetSystem<Screen>();
    const ScreenMapping& mapping = screen.Mapping();
    const glm::vec2 p = input.PointerPosition();
    if (input.PointerDown()) {
        // Releases a button still held from an earlier press, which would otherwise stay tinted.
        if (Button* old = pressed_.Get()) old->SetPressed(false);
        Button* hit = ButtonAt(nodes_, mapping, screen.VisibleRect(), p);
        pressed_ = hit ? Ref<Button>(hit) : Ref<Button>();
        if (hit) hit->SetPressed(true);
    }
    // Handled after the press, so a down and an up within one frame still make a click.
    if (input.PointerUp()) {
        Button* pressed = pressed_.Get();
        // Cleared before Click runs, so listeners find the canvas with no press pending.
        pressed_ = nullptr;
        if (pressed) {
            pressed->SetPressed(false);
            // The release must resolve to the same button as the press; sliding off it or onto
            // another one cancels the click.
            if (ButtonAt(nodes_, mapping, screen.VisibleRect(), p) == pressed) pressed->Click();
        }
    }
}

void Canvas::OnCreate() {
    if (!IsRoot()) return;
    // The screen and room for a node per object below, inactive ones too, before the first tap.
    GetRuntime().GetSystem<Screen>();
    nodes_.reserve(GetGameObject().GetAllInChildren<Transform>(true).size());
    GetRuntime().GetSystem<Graphics::RenderWorld>().Count(*this);
}

void Canvas::OnDestroy() {
    // FindSystem's result is tested, so teardown also works when there is no RenderWorld to tell.
    if (auto* world = GetRuntime().FindSystem<Graphics::RenderWorld>()) world->Uncount(*this);
}

void Canvas::OnEnable() {
    if (IsRoot()) GetRuntime().GetSystem<Graphics::RenderWorld>().AddScreen(*this);
}

void Canvas::OnDisable() {
    // Not tied to IsRoot as in OnEnable: the canvas may have gained a canvas ancestor since it was
    // added.
    GetRuntime().GetSystem<Graphics::RenderWorld>().RemoveScreen(*this);
    // No release will be handled while disabled, so the held button is let go here.
    if (Button* b = pressed_.Get()) b->SetPressed(false);
    pressed_ = nullptr;
}

void Canvas::Draw(Graphics::DrawContext& context) {
    nodes_.clear();
    Collect(nodes_);
    // Built from the viewport being drawn into, whereas OnUpdate uses the Screen's mapping for
    // pointer positions.
    const ScreenMapping mapping(PixelRect{context.viewport.x, context.viewport.y, context.viewport.width,
                                          context.viewport.height});
    const float scale = mapping.Scale();
    // Gives each sort order its own band of 100000 layers. The clamp keeps the extreme, 20000 *
    // 100000 + 99999 = 2000099999, within a 32-bit int.
    const int base = std::clamp(sortOrder_, -20000, 20000) * 100000;
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const UiNode& n = nodes_[i];
        // Nodes past the 100000th share the last layer rather than spilling into the next canvas's
        // band.
        const int layer = base + static_cast<int>(std::min<std::size_t>(i, 99999));
        const glm::vec4 px = mapping.ToViewportRect(n.rect);
        const float nodeScale = scale * n.scale;
        if (n.image) {
            const Image& im = *n.image;
            if (im.Shadow()) {
                const glm::vec2 off = im.ShadowOffset() * nodeScale;
                // The y offset is subtracted because a positive one means up, while viewport y
                // grows downward.
                context.list.ui.push_back(Render::UiRect{{px.x + off.x, px.y - off.y, px.z, px.w}, im.ShadowColor(),
                                                         im.CornerRadius() * nodeScale, im.ShadowSoftness() * nodeScale, layer});
            }
            glm::vec4 c = im.Color();
            if (n.button && n.button->IsPressed()) c *= n.button->PressedTint();
            context.list.ui.push_back(Render::UiRect{px, c, im.CornerRadius() * nodeScale, 0.0f, layer});
        }
        if (n.text && !n.text->Value().empty()) {
            const Text& t = *n.text;
            const int align = t.Alignment() == TextAlign::Left ? -1 : t.Alignment() == TextAlign::Right ? 1 : 0;
            // px holds x, y, width, height. For x = 100 and width 200, text is anchored at 100
            // when left-aligned, 300 when right-aligned and 200 when centred.
            const float x = align < 0 ? px.x : align > 0 ? px.x + px.z : px.x + px.z * 0.5f;
            context.list.uiText.push_back(Render::UiText{t.Value(), {x, px.y + px.w * 0.5f}, t.Size() * nodeScale, t.Color(),
                                                         align, t.OutlineColor(), t.Outline(), layer});
        }
    }
}

}  // namespace Engine::Ui
