/*
 * Lets one particle system be played, paused and stopped either by direct calls or by bus messages
 * that carry its global name. OnCreate looks up the system and subscribes; the message handler
 * then runs the same Play, Pause and Stop that direct callers use, and these reach the system
 * through Require.
 */
#include "flow/effects/ParticleEffectSwitch.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/fx/components/ParticleSystemComponent.h"
#include "kit/bus/MessageExtension.h"

namespace Zelmaron::Effects {

void ParticleEffectSwitch::Register(Engine::TypeRegistry& types) {
    types.Component<ParticleEffectSwitch>("ParticleEffectSwitch").Field("globalEffectName", &ParticleEffectSwitch::globalEffectName);
}

void ParticleEffectSwitch::OnCreate() {
    _particleSystem = Engine::Ref<Engine::Fx::ParticleSystemComponent>(Get<Engine::Fx::ParticleSystemComponent>());
    // The reference is already set at this point, so a switch without a global name still answers
    // direct calls.
    if (globalEffectName == GlobalEffect::NotReceivingEffectMessages) return;
    Disposables().Add(Zelmaron::MessageExtension::Bus()
                          .Receive<EffectNewStateMessage>()
                          .Where([this](const EffectNewStateMessage& m) { return m.GlobalEffect() == globalEffectName; })
                          .Subscribe([this](const EffectNewStateMessage& m) {
                              switch (m.EffectState()) {
                                  case EffectState::Play: Play(); break;
                                  case EffectState::Pause: Pause(); break;
                                  case EffectState::Stop: Stop(); break;
                              }
                          }));
}

Engine::Fx::ParticleSystemComponent& ParticleEffectSwitch::Require() const {
    Engine::Fx::ParticleSystemComponent* system = _particleSystem.Get();
    // Checked on use and not in OnCreate, so an object without a particle system can be created
    // and fails only when it is commanded.
    if (!system) {
        throw NullReferenceError("ParticleEffectSwitch on '" + GetGameObject().Name() + "' has no particle system");
    }
    return *system;
}

void ParticleEffectSwitch::Play() {
    auto& system = Require();
    // A running system is stopped first so that Play starts the effect over.
    if (system.IsPlaying()) system.Stop();
    system.Play();
}

void ParticleEffectSwitch::Stop() { Require().Stop(); }
void ParticleEffectSwitch::Pause() { Require().Pause(); }

void ParticleEffectSwitch::Restart() {
    Stop();
    Play();
}

ParticleEffectSwitch& ParticleEffectSwitch::DetachFromParent() {
    // The switch is returned so that calls can be chained, as in DetachFromParent().Play().
    GetTransform().SetParent(nullptr, true);
    return *this;
}

}  // namespace Zelmaron::Effects
