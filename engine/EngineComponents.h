/*
 * Fills a registry with the components of eight engine libraries in one call, each library adding
 * its own through its RegisterComponents. Without an argument the global registry is filled; a
 * caller may pass another. The function is inline because it is defined in a header that several
 * sources may include.
 */
#pragma once
// Registers every component library of the engine (the game's types, and tests of engine components).
#include "engine/anim/components/AnimationComponents.h"
#include "engine/audio/components/AudioComponents.h"
#include "engine/core/TypeRegistry.h"
#include "engine/fx/components/ParticleComponents.h"
#include "engine/physics/components/PhysicsComponents.h"
#include "engine/render/components/GraphicsComponents.h"
#include "engine/spline/components/SplineComponents.h"
#include "engine/tween/components/TweenComponents.h"
#include "engine/ui/components/UiComponents.h"

namespace Engine {

inline void RegisterEngineComponents(TypeRegistry& types = TypeRegistry::Global()) {
    Graphics::RegisterComponents(types);
    Ui::RegisterComponents(types);
    Physics::RegisterComponents(types);
    Tweens::RegisterComponents(types);
    Splines::RegisterComponents(types);
    Fx::RegisterComponents(types);
    Anim::RegisterComponents(types);
    Audio::RegisterComponents(types);
}

}  // namespace Engine
