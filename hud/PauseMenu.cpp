/*
 * Stops and restarts game time together with an overlay, driven by buttons and by the window's
 * focus. All routes go through Pause and Resume, which share paused_ and do nothing when already
 * in the wanted state. The level service needed for a restart is requested over the bus in
 * OnStart, after OnCreate has subscribed to the answer.
 */
#include "hud/PauseMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/components/Button.h"
#include "flow/level/LevelService.h"
#include "flow/level/LevelServiceMessage.h"
#include "kit/bus/MessageExtension.h"
#include "kit/bus/ServiceMessages.h"

namespace Quib::HUD {

using Zelmaron::MessageExtension;
using Zelmaron::Service::Message::GetLevelServiceMessage;
using Zelmaron::Service::Message::LevelServiceMessage;

void PauseMenu::Register(Engine::TypeRegistry& types) {
    types.Component<PauseMenu>("PauseMenu")
        .Field("overlay", &PauseMenu::overlay)
        .Field("pauseButton", &PauseMenu::pauseButton)
        .Field("resumeButton", &PauseMenu::resumeButton)
        .Field("backdrop", &PauseMenu::backdrop)
        .Field("restartButton", &PauseMenu::restartButton);
}

// The action is a plain function pointer, so the lambdas passed in cannot capture and get the menu
// as an argument. An unset button is skipped.
void PauseMenu::Listen(const Engine::Ref<Engine::Ui::Button>& button, void (*action)(PauseMenu& menu)) {
    if (Engine::Ui::Button* b = button.Get()) Disposables().Add(b->AddListener([this, action] { action(*this); }));
}

void PauseMenu::OnCreate() {
    if (Engine::GameObject* o = overlay.Get()) {
        o->SetActive(false);
        GetRuntime().Prepare(*o);
    }
    Disposables().Add(MessageExtension::Receive<LevelServiceMessage>().Subscribe(
        [this](const LevelServiceMessage& message) { levelService_ = message.LevelService(); }));
    Listen(pauseButton, [](PauseMenu& menu) { menu.Pause(); });
    Listen(resumeButton, [](PauseMenu& menu) { menu.Resume(); });
    Listen(backdrop, [](PauseMenu& menu) { menu.Resume(); });
    Listen(restartButton, [](PauseMenu& menu) {
        // Time is released before the reload, and a load already pending keeps a second click from
        // asking for another.
        menu.Resume();
        if (auto* service = menu.levelService_.Get(); service && !menu.GetRuntime().HasPendingLoad()) {
            service->ReloadCurrentScene();
        }
    });
}

void PauseMenu::OnStart() { MessageExtension::Publish(GetLevelServiceMessage{}); }

void PauseMenu::OnUpdate() {
    const bool focused = GetRuntime().Input().Focused();
    // Only the change from focused to unfocused pauses, so a Resume while the window is still
    // unfocused is not undone on the next update. As focused_ starts true, a game that begins
    // unfocused pauses on its first update.
    if (focused_ && !focused) Pause();
    focused_ = focused;
}

void PauseMenu::Pause() {
    if (paused_) return;
    paused_ = true;
    GetRuntime().GetTime().SetPaused(true);
    if (Engine::GameObject* o = overlay.Get()) o->SetActive(true);
}

void PauseMenu::Resume() {
    // This guard matters on disable: a menu that has not paused the game leaves the time's paused
    // state alone.
    if (!paused_) return;
    paused_ = false;
    GetRuntime().GetTime().SetPaused(false);
    if (Engine::GameObject* o = overlay.Get()) o->SetActive(false);
}

}  // namespace Quib::HUD
