/*
 * Fills a type registry with the engine's component types by calling the RegisterComponents
 * function of each component library in turn.
 */
#pragma once
// Registers every component library of the engine, as the app does (tests of engine components).
#include "engine/anim/components/AnimationComponents.h"
#include "engine/core/TypeRegistry.h"
#include "engine/fx/components/ParticleComponents.h"
#include "engine/physics/components/PhysicsComponents.h"
#include "engine/render/components/GraphicsComponents.h"
#include "engine/spline/components/SplineComponents.h"
#include "engine/tween/components/TweenComponents.h"
#include "engine/ui/components/UiComponents.h"

namespace TestSupport {

// The default is the global registry, the same one TestWorld hands to its Runtime; a test with a
// registry of its own passes that instead.
inline void RegisterEngineTypes(Engine::TypeRegistry& types = Engine::TypeRegistry::Global()) {
    Engine::Graphics::RegisterComponents(types);
    Engine::Ui::RegisterComponents(types);
    Engine::Physics::RegisterComponents(types);
    Engine::Tweens::RegisterComponents(types);
    Engine::Splines::RegisterComponents(types);
    Engine::Fx::RegisterComponents(types);
    Engine::Anim::RegisterComponents(types);
}

}  // namespace TestSupport
