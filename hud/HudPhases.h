#pragma once
// Shows the parts of the HUD that belong to the phase of the run: `beforeTap` until the first
// tap, `duringRun` from it, `untilEnd` from the start; at the end of the run all of them go (the
// end screens take over).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class TypeRegistry;
}

namespace Quib::HUD {

class HudPhases final : public Engine::Component {
public:
    static void Register(Engine::TypeRegistry& types);

protected:
    void OnCreate() override;

private:
    static void SetActive(const std::vector<Engine::Ref<Engine::GameObject>>& objects, bool active);

    std::vector<Engine::Ref<Engine::GameObject>> beforeTap;
    std::vector<Engine::Ref<Engine::GameObject>> duringRun;
    std::vector<Engine::Ref<Engine::GameObject>> untilEnd;
};

}  // namespace Quib::HUD
