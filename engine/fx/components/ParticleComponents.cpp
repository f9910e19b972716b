/*
 * Enters the particle component and its set-up loader in a type registry; when AddLibrary returns
 * false, neither is registered.
 */
#include "engine/fx/components/ParticleComponents.h"

#include "engine/core/TypeRegistry.h"
#include "engine/fx/components/ParticleSetup.h"
#include "engine/fx/components/ParticleSystemComponent.h"

namespace Engine::Fx {

void RegisterComponents(TypeRegistry& types) {
    if (!types.AddLibrary("engine/fx")) return;
    ParticleSystemComponent::Register(types);
    RegisterParticleSetupLoader(types);
}

}  // namespace Engine::Fx
