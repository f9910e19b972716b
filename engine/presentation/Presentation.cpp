/*
 * Registers the presentation components and asset loaders, and gives a runtime its
 * PresentationSystems. The systems' constructor adds itself to the runtime as system and service,
 * so installing only has to detach it and hand over ownership.
 */
#include "engine/presentation/Presentation.h"

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/graphics/GraphicsTypes.h"
#include "engine/core/TypeRegistry.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/ParticleSystemComponent.h"
#include "engine/presentation/PresentationSystems.h"
#include "engine/presentation/SplineComponent.h"
#include "engine/presentation/SplineFollowerComponent.h"
#include "engine/presentation/SplineMeshComponent.h"
#include "engine/presentation/TweenAnimation.h"

namespace Engine {

void RegisterPresentationTypes(TypeRegistry& types) {
    Tweens::TweenAnimation::Register(types);
    Splines::SplineComponent::Register(types);
    Splines::SplineFollowerComponent::Register(types);
    Splines::SplineMeshComponent::Register(types);
    Fx::ParticleSystemComponent::Register(types);
    Anim::Animator::Register(types);
    Fx::RegisterParticleSetupLoader(types);
    Anim::RegisterAnimationLoaders(types);
}

void InstallPresentation(Runtime& runtime) {
    // The service set by an earlier install is found here, so a repeated call creates nothing.
    if (PresentationSystems::Find(runtime)) return;
    // Owned by the runtime, which destroys every object first.
    auto systems = std::make_shared<PresentationSystems>(runtime);
    // Makes the destructor return before it would call RemoveSystem on a runtime that is being
    // torn down.
    systems->DetachFromRuntime();
    runtime.Own(systems);
}

}  // namespace Engine
