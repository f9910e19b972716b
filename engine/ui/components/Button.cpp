/*
 * Turns clicks into notifications: listeners subscribe to one shared subject, and Click pushes a
 * unit through it only while the button is interactable, active and enabled.
 */
#include "engine/ui/components/Button.h"

#include "engine/core/TypeRegistry.h"

namespace Engine::Ui {

void Button::Register(TypeRegistry& types) {
    types.Component<Button>("Button")
        .Field("interactable", &Button::interactable_)
        .Field("pressedTint", &Button::pressedTint_);
}

Rx::Subscription Button::AddListener(std::function<void()> listener) {
    return clicked_.Subscribe([listener = std::move(listener)](const Rx::Unit&) { listener(); });
}

void Button::SetInteractable(bool on) {
    interactable_ = on;
    // Switching off also ends a hold, so the pressed tint does not linger.
    if (!on) pressed_ = false;
}

void Button::Click() {
    if (!interactable_ || !IsActiveAndEnabled()) return;
    clicked_.OnNext(Rx::Unit{});
}

}  // namespace Engine::Ui
