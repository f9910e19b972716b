#pragma once
// One hole of a holes stripe (the nearest HolesStripe on its object or above, which it joins on
// creation). Once the hero's stack has announced itself, the hero running over `hole` gains
// `threadValue` threads, `particle` plays where the hole was and the hole vanishes. A rolling
// stripe below the hole destroys it without giving anything.
#include "engine/core/Component.h"

namespace Engine {
class TypeRegistry;
}
namespace Zelmaron::Effects {
class ParticleEffectSwitch;
}
namespace Quib::Hero {
class HeroStack;
}

namespace Quib::Interactive {

class HolesStripe;

class HoleInStripe final : public Engine::Component {
public:
    static void Register(Engine::TypeRegistry& types);

protected:
    void OnCreate() override;

private:
    void Arm(Hero::HeroStack& stack);
    void Collect(Hero::HeroStack* stack);
    void HoleDestroy();

    Engine::Ref<Zelmaron::Effects::ParticleEffectSwitch> particle;
    Engine::Ref<Engine::Transform> hole;
    int threadValue = 1;

    Engine::Ref<HolesStripe> _stripe;
    bool _gone = false;
};

}  // namespace Quib::Interactive
