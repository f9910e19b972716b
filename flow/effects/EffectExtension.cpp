/*
 * Turns Play, Pause and Stop into an EffectNewStateMessage on the default broker, the one
 * ParticleEffectSwitch listens to, so callers need no reference to the switches.
 */
#include "flow/effects/EffectExtension.h"

#include "engine/rx/MessageBroker.h"

namespace Zelmaron::Effects {

namespace {
void Send(GlobalEffect effect, EffectState state) {
    Engine::Rx::MessageBroker::Default().Publish(EffectNewStateMessage(effect, state));
}
}  // namespace

void EffectExtension::Play(GlobalEffect effect) { Send(effect, EffectState::Play); }
void EffectExtension::Pause(GlobalEffect effect) { Send(effect, EffectState::Pause); }
void EffectExtension::Stop(GlobalEffect effect) { Send(effect, EffectState::Stop); }

}  // namespace Zelmaron::Effects
