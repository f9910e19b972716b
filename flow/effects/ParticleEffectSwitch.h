#pragma once
// Wraps the particle system on its object: called directly by code that holds it, or by its
// global name over the bus (`EffectExtension`). A switch without a particle system raises a
// null-reference error for Play, Stop and Pause.
#include <stdexcept>

#include "engine/core/Component.h"
#include "kit/bus/EffectMessages.h"

namespace Engine {
class TypeRegistry;
namespace Fx {
class ParticleSystemComponent;
}
}  // namespace Engine

namespace Zelmaron::Effects {

class NullReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ParticleEffectSwitch final : public Engine::Component {
public:
    static void Register(Engine::TypeRegistry& types);

    GlobalEffect Name() const { return globalEffectName; }
    Engine::Fx::ParticleSystemComponent* ParticleSystem() const { return _particleSystem.Get(); }

    void Play();
    void Stop();
    void Pause();
    void Restart();
    // Removes the switch's object from its parent, keeping its world position; callers detach,
    // then play.
    ParticleEffectSwitch& DetachFromParent();

protected:
    void OnCreate() override;

private:
    Engine::Fx::ParticleSystemComponent& Require() const;

    GlobalEffect globalEffectName = GlobalEffect::NotReceivingEffectMessages;
    Engine::Ref<Engine::Fx::ParticleSystemComponent> _particleSystem;
};

}  // namespace Zelmaron::Effects
