/*
 * Registers the tween component type with a registry, only when AddLibrary returns true for
 * "engine/tween".
 */
#include "engine/tween/components/TweenComponents.h"

#include "engine/tween/components/TweenAnimation.h"
#include "engine/core/TypeRegistry.h"

namespace Engine::Tweens {

void RegisterComponents(TypeRegistry& types) {
    if (types.AddLibrary("engine/tween")) TweenAnimation::Register(types);
}

}  // namespace Engine::Tweens
