#pragma once
// A clickable UI rectangle. A click is a press and a release of the primary pointer both inside
// the button (and it being the topmost click target there); listeners run in the update phase of
// the frame of the release. While held, the object's Image is drawn tinted by `pressedTint`.
// The Canvas above the button does the pointer handling from Runtime::Input(), so buttons work
// in headless runs with taped input as well as in the window.
//
// Listeners that touch a component should be disposed with it: keep the returned subscription in
// that component's Disposables().
#include <functional>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/rx/Subject.h"
#include "engine/rx/Subscription.h"
#include "engine/rx/Unit.h"

namespace Engine {
class TypeRegistry;
}

namespace Engine::Ui {

class Button final : public Component {
public:
    static void Register(TypeRegistry& types);

    Rx::Subscription AddListener(std::function<void()> listener);
    Rx::Subject<Rx::Unit>& Clicked() { return clicked_; }

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on);
    bool IsPressed() const { return pressed_; }
    const glm::vec4& PressedTint() const { return pressedTint_; }
    // Raises the click now (nothing happens while not interactable or not active and enabled).
    void Click();

    // Canvas: the pointer went down on / left this button.
    void SetPressed(bool pressed) { pressed_ = pressed; }

protected:
    void OnDisable() override { pressed_ = false; }

private:
    bool interactable_ = true;
    glm::vec4 pressedTint_{0.82f, 0.82f, 0.86f, 1.0f};
    bool pressed_ = false;
    Rx::Subject<Rx::Unit> clicked_;
};

}  // namespace Engine::Ui
