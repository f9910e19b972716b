// Registration and small behaviour of the UI components.
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LoadSceneOnClick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"

namespace Engine::Ui {

// The layout is stored as five separate fields so that each can be serialized by name; a new one
// needs an entry here and a copy in SetLayout.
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

void Canvas::Register(TypeRegistry& types) { types.Component<Canvas>("Canvas").Field("sortOrder", &Canvas::sortOrder_); }

void Image::Register(TypeRegistry& types) {
    types.Component<Image>("Image")
        .Field("color", &Image::color_)
        .Field("cornerRadius", &Image::cornerRadius_)
        .Field("shadow", &Image::shadow_)
        .Field("shadowColor", &Image::shadowColor_)
        .Field("shadowOffset", &Image::shadowOffset_)
        .Field("shadowSoftness", &Image::shadowSoftness_)
        .Field("blocksClicks", &Image::blocksClicks_);
}

void Text::Register(TypeRegistry& types) {
    types.Component<Text>("Text")
        .Field("text", &Text::text_)
        .Field("size", &Text::size_)
        .Field("color", &Text::color_)
        .Field("alignment", &Text::alignment_)
        .Field("outline", &Text::outline_)
        .Field("outlineColor", &Text::outlineColor_);
}

void Button::Register(TypeRegistry& types) {
    types.Component<Button>("Button")
        .Field("interactable", &Button::interactable_)
        .Field("pressedTint", &Button::pressedTint_);
}

// Wraps the listener to drop the Unit argument of the click stream. The returned subscription is
// the caller's handle for ending the connection, as LoadSceneOnClick does.
Rx::Subscription Button::AddListener(std::function<void()> listener) {
    return clicked_.Subscribe([listener = std::move(listener)](const Rx::Unit&) { listener(); });
}

void Button::SetInteractable(bool on) {
    interactable_ = on;
    // Disabling in the middle of a press also drops the pressed state, so the button does not keep
    // looking held down.
    if (!on) pressed_ = false;
}

void Button::Click() {
    // Checked here as well as in Canvas::ButtonAt, because Click can be called directly; a refused
    // click is ignored without a message.
    if (!interactable_ || !IsActiveAndEnabled()) return;
    clicked_.OnNext(Rx::Unit{});
}

void LoadSceneOnClick::Register(TypeRegistry& types) {
    types.Component<LoadSceneOnClick>("LoadSceneOnClick").Field("scene", &LoadSceneOnClick::scene_);
}

// Needs a Button on the same object at the moment of enabling. Without one it logs a warning and
// stays unsubscribed, so a button added later has no effect until the component is enabled again.
void LoadSceneOnClick::OnEnable() {
    Button* button = Get<Button>();
    if (!button) {
        Log::Warningf("LoadSceneOnClick on '{}': the object has no Button", GetGameObject().Name());
        return;
    }
    // The listener captures this, so the subscription must not outlive the component.
    subscription_ = button->AddListener([this] { Load(); });  // disposed in OnDisable
}

void LoadSceneOnClick::Load() {
    Runtime& runtime = GetRuntime();
    // Valid indices run from 0 to SceneCount() - 1: with 3 scenes, 2 loads and 3 is rejected. A
    // bad index logs an error and requests no load.
    if (scene_ < 0 || scene_ >= runtime.SceneCount()) {
        Log::Errorf("LoadSceneOnClick on '{}': scene {} is not in the build list ({} scenes)", GetGameObject().Name(),
                    scene_, runtime.SceneCount());
        return;
    }
    Log::Infof("'{}' clicked: loading scene {}", GetGameObject().Name(), scene_);
    runtime.LoadScene(scene_);
}

// Collects the registration of the UI components in one call; a new component type must be added
// here for scenes to be able to name it.
void RegisterUiTypes(TypeRegistry& types) {
    Canvas::Register(types);
    RectTransform::Register(types);
    Image::Register(types);
    Text::Register(types);
    Button::Register(types);
    LoadSceneOnClick::Register(types);
}

}  // namespace Engine::Ui
