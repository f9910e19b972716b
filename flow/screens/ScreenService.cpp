/*
 * Chooses which end screen the player sees. At creation it hides both screens, prepares them, and
 * subscribes to the end-of-run message; when that arrives, its win flag decides which screen
 * becomes active.
 */
#include "flow/screens/ScreenService.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "flow/level/LevelService.h"
#include "flow/level/LevelServiceMessage.h"
#include "flow/screens/DefeatScreen.h"
#include "flow/screens/VictoryScreen.h"
#include "kit/bus/MessageExtension.h"
#include "kit/bus/ServiceMessages.h"

namespace Zelmaron::Service::Runtime {

using Message::EndGameMessage;
using Message::LevelServiceMessage;

void ScreenService::Register(Engine::TypeRegistry& types) {
    types.Component<ScreenService>("ScreenService")
        .Field("victoryScreen", &ScreenService::victoryScreen)
        .Field("defeatScreen", &ScreenService::defeatScreen);
}

namespace {
template <class T>
void SetScreenActive(const Engine::Ref<T>& screen, bool active) {
    // An unset reference is skipped, so a level with only one of the screens, or none, still
    // works.
    if (T* s = screen.Get()) s->GetGameObject().SetActive(active);
}
// Made at load, so that the end of a run allocates nothing.
template <class T>
void Prepare(const Engine::Ref<T>& screen) {
    if (T* s = screen.Get()) s->GetRuntime().Prepare(s->GetGameObject());
}
}  // namespace

void ScreenService::OnCreate() {
    // Hidden here whatever active state the scene gave them, so neither shows before the run ends.
    SetScreenActive(victoryScreen, false);
    SetScreenActive(defeatScreen, false);
    Prepare(victoryScreen);
    Prepare(defeatScreen);
    Disposables().Add(MessageExtension::Receive<LevelServiceMessage>().Subscribe(
        [this](const LevelServiceMessage& message) { _levelService = message.LevelService(); }));
    // First() lets one message through: if a defeat is published after a victory, the victory
    // screen stays. Both screens are set each time, so exactly one of those present is active.
    Disposables().Add(MessageExtension::Receive<EndGameMessage>().First().Subscribe([this](const EndGameMessage& message) {
        SetScreenActive(victoryScreen, message.IsWin());
        SetScreenActive(defeatScreen, !message.IsWin());
    }));
}

}  // namespace Zelmaron::Service::Runtime
