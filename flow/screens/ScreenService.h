#pragma once
// Switches the level's screens: hides the victory and defeat screens when created, and at the
// first end of the run shows the one that matches it. Later ends change nothing.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class TypeRegistry;
}
namespace Zelmaron::HUD::Runtime {
class VictoryScreen;
class DefeatScreen;
}  // namespace Zelmaron::HUD::Runtime

namespace Zelmaron::Service::Runtime {

class LevelService;

class ScreenService final : public Engine::Component {
public:
    static void Register(Engine::TypeRegistry& types);
    bool HasScreens() const { return victoryScreen && defeatScreen; }

protected:
    void OnCreate() override;

private:
    Engine::Ref<HUD::Runtime::VictoryScreen> victoryScreen;
    Engine::Ref<HUD::Runtime::DefeatScreen> defeatScreen;
    Engine::Ref<LevelService> _levelService;
};

}  // namespace Zelmaron::Service::Runtime
