/*
 * Adds the spline component types to a type registry, and registers none of them when AddLibrary
 * returns false for this library's name.
 */
#include "engine/spline/components/SplineComponents.h"

#include "engine/spline/components/SplineComponent.h"
#include "engine/spline/components/SplineFollowerComponent.h"
#include "engine/spline/components/SplineMeshComponent.h"
#include "engine/core/TypeRegistry.h"

namespace Engine::Splines {

void RegisterComponents(TypeRegistry& types) {
    if (!types.AddLibrary("engine/spline")) return;
    SplineComponent::Register(types);
    SplineFollowerComponent::Register(types);
    SplineMeshComponent::Register(types);
}

}  // namespace Engine::Splines
