/*
 * Turns each static call into one EffectNewStateMessage, carrying the effect's name and the wanted
 * state, and publishes it on the shared bus for the switches to filter.
 */
#include "flow/effects/EffectExtension.h"

#include "kit/bus/MessageExtension.h"

namespace Zelmaron::Effects {

namespace {
void Send(GlobalEffect effect, EffectState state) {
    Zelmaron::MessageExtension::Bus().Publish(EffectNewStateMessage(effect, state));
}
}  // namespace

void EffectExtension::Play(GlobalEffect effect) { Send(effect, EffectState::Play); }
void EffectExtension::Pause(GlobalEffect effect) { Send(effect, EffectState::Pause); }
void EffectExtension::Stop(GlobalEffect effect) { Send(effect, EffectState::Stop); }

}  // namespace Zelmaron::Effects
