#pragma once
// Addresses particle effects by their global name over the bus: every switch carrying the name
// reacts, inside the call.
#include "kit/bus/EffectMessages.h"

namespace Zelmaron::Effects {

class EffectExtension {
public:
    static void Play(GlobalEffect effect);
    static void Pause(GlobalEffect effect);
    static void Stop(GlobalEffect effect);
};

}  // namespace Zelmaron::Effects
