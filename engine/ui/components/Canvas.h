#pragma once
// Root of a UI tree: maps the 1080 x 1920 reference screen onto the letterboxed viewport. Its
// subtree is laid out by RectTransforms; Images, Texts and Buttons draw in hierarchy order (later
// on top) and canvases by `sortOrder`. Below the canvas, an object's local scale (x, y) scales its
// rectangle about its pivot, with its texts, corners and children, and its local position (x, y)
// moves it by that many reference units: tweens of transforms animate UI too. Inactive objects and disabled components neither draw nor
// take clicks. A Canvas under another Canvas is only a group of the outer one.
//
// Each frame (update phase) the canvas handles the primary pointer of Runtime::Input() for its
// buttons; see Button for what a click is. A root canvas draws through the render world, laid out
// in the viewport the frame is drawn into.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/components/Drawable.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/ScreenMapping.h"

namespace Engine {
class TypeRegistry;
class GameObject;
}

namespace Engine::Ui {

class Image;
class Text;
class Button;

// One drawable or clickable object of a canvas, with its resolved rectangle (reference units).
struct UiNode {
    GameObject* object = nullptr;
    Rect rect;
    Image* image = nullptr;    // enabled components only
    Text* text = nullptr;
    Button* button = nullptr;
    float scale = 1.0f;  // of texts, corners and shadows: the product of the objects' scales
};

class Canvas final : public Component, private Graphics::IScreenDrawable {
public:
    Canvas() { TickOn(Tick::Update); }

    static void Register(TypeRegistry& types);

    int SortOrder() const override { return sortOrder_; }
    // True unless an ancestor has a Canvas.
    bool IsRoot() const;

    // Appends the active UI objects of this canvas in drawing order. Allocation-free once `out`
    // has grown to the needed capacity.
    void Collect(std::vector<UiNode>& out) const;

    // The button a click at `windowPx` reaches, or null: the topmost click target there (a Button,
    // or an Image that blocks clicks) decides, through the nearest Button in its parents, which
    // must be interactable. Points outside the screen's visible rectangle (in the letterbox bars)
    // reach nothing.
    static Button* ButtonAt(const std::vector<UiNode>& nodes, const ScreenMapping& mapping, const Rect& visible,
                            glm::vec2 windowPx);

protected:
    void OnUpdate() override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Draw(Graphics::DrawContext& context) override;
    // A rectangle and its shadow, and a text, for every object below.
    Graphics::DrawRoom Room() const override { return {.ui = 2 * nodes_.capacity(), .uiText = nodes_.capacity()}; }

    int sortOrder_ = 0;
    std::vector<UiNode> nodes_;  // scratch for pointer handling and drawing
    Ref<Button> pressed_;
};

}  // namespace Engine::Ui
