/*
 * Adds the animation library's component and asset loaders to a type registry, but only when
 * AddLibrary returns true.
 */
#include "engine/anim/components/AnimationComponents.h"

#include "engine/anim/components/Animator.h"
#include "engine/anim/components/AnimatorAssets.h"
#include "engine/core/TypeRegistry.h"

namespace Engine::Anim {

void RegisterComponents(TypeRegistry& types) {
    if (!types.AddLibrary("engine/anim")) return;
    Animator::Register(types);
    RegisterAnimationLoaders(types);
}

}  // namespace Engine::Anim
