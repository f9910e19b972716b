#pragma once
// The hero's orchestrator: gathers the hero's components, makes the plain collaborators that
// watch its contacts, and subscribes to every event and message the hero reacts to. It keeps no
// mode of its own: the hero's mode is the pair of installed move and slide strategies and the
// animation last triggered.
#include <memory>
#include <optional>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "hero/ConstantSpeedMoveStrategy.h"
#include "hero/HeroKiller.h"

namespace Engine {
class TypeRegistry;
namespace Physics {
class Collider;
}
}  // namespace Engine

namespace Quib::Hero {

class HeroSettings;
class HeroStack;
class HeroMover;
class HeroSlider;
class HeroAnimator;

class HeroStateChanger final : public Engine::Component {
public:
    static void Register(Engine::TypeRegistry& types);

protected:
    void OnCreate() override;

private:
    void Bind(HeroSettings& settings, HeroStack& heroStack);
    Engine::Async::Task StartWalking(HeroSettings& settings, HeroMover& mover, HeroSlider& slider, HeroAnimator& animator);
    void Jump(HeroAnimator& animator);
    void Accelerate(float acceleration, double duration);

    Engine::Ref<HeroSettings> settings;
    Engine::Ref<HeroStack> heroStack;
    Engine::Ref<Engine::Physics::Collider> heroCollider;
    Engine::Ref<HeroMover> mover;
    Engine::Ref<HeroSlider> slider;
    Engine::Ref<HeroAnimator> animator;
    std::unique_ptr<HeroKiller> heroKiller;
    std::optional<ConstantSpeedMoveStrategy> startingSpeedMoveStrategy;
};

}  // namespace Quib::Hero
