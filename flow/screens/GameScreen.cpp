/*
 * Gives the running level two ways to restart, the screen's button and a key polled every update,
 * both ending in the level service's scene reload.
 */
#include "flow/screens/GameScreen.h"

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/components/Button.h"
#include "engine/ui/components/Text.h"
#include "flow/level/LevelService.h"

namespace Zelmaron::HUD::Runtime {

void GameScreen::Register(Engine::TypeRegistry& types) {
    RegisterBase(types.Component<GameScreen>("GameScreen")).Field("clearConsoleOnReload", &GameScreen::clearConsoleOnReload);
}

void GameScreen::Bind() {
    ScreenBase::Bind();
    Engine::Runtime& runtime = GetRuntime();
    Disposables().Add(EveryUpdate()
                          .Where([&runtime](const Engine::Rx::Unit&) { return runtime.Input().KeyDown(ReloadKey); })
                          .Subscribe([this](const Engine::Rx::Unit&) {
                              // The key does not pass through OnClick, so it has to ask CanAct
                              // itself; that check also ensures levelService is set before it is
                              // used.
                              if (CanAct()) levelService->ReloadCurrentScene();
                          }));
    OnClick([](ScreenBase&, Service::Runtime::LevelService& service) { service.ReloadCurrentScene(); });
}

}  // namespace Zelmaron::HUD::Runtime
