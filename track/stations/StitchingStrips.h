#pragma once
// One stitch point of a stitching stretch. The first time the hero touches its contact point (the
// first collider on its object or below), the strip moves `particle` (an inactive effect, prepared
// at load) there and switches it on, sets the "Stitching" trigger on every animator of its subtree
// (the strips close up), removes the contact point and charges the hero's stack `threadValue`
// threads.
#include <vector>

#include "engine/core/Component.h"

namespace Engine {
class TypeRegistry;
namespace Anim {
class Animator;
}
namespace Fx {
class ParticleSystemComponent;
}
namespace Physics {
class Collider;
}
}  // namespace Engine
namespace Quib::Hero {
class HeroStack;
}

namespace Quib::Interactive {

class StitchingStrips final : public Engine::Component {
public:
    static const int Stitching;
    static void Register(Engine::TypeRegistry& types);

protected:
    void OnCreate() override;

private:
    void Arm(Hero::HeroStack& stack);
    void Stitch(Hero::HeroStack* stack);

    Engine::Ref<Engine::Fx::ParticleSystemComponent> particle;
    int threadValue = 1;

    Engine::Ref<Engine::Physics::Collider> _colliderPoint;
    std::vector<Engine::Ref<Engine::Anim::Animator>> _animators;
};

}  // namespace Quib::Interactive
