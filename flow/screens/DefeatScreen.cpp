/*
 * Binds the defeat screen's button to a reload of the current scene, through the base's OnClick,
 * which checks at each click that a reload may run.
 */
#include "flow/screens/DefeatScreen.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/components/Button.h"
#include "engine/ui/components/Text.h"
#include "flow/level/LevelService.h"

namespace Zelmaron::HUD::Runtime {

void DefeatScreen::Register(Engine::TypeRegistry& types) { RegisterBase(types.Component<DefeatScreen>("DefeatScreen")); }

void DefeatScreen::Bind() {
    ScreenBase::Bind();
    OnClick([](ScreenBase&, Service::Runtime::LevelService& service) { service.ReloadCurrentScene(); });
}

}  // namespace Zelmaron::HUD::Runtime
