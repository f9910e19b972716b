/*
 * Registers Transform with the type registry under the name "Transform".
 */
#include "engine/core/CoreTypes.h"

#include "engine/core/Transform.h"
#include "engine/io/TypeRegistry.h"

namespace Engine {

void RegisterCoreTypes(TypeRegistry& types) { types.Component<Transform>("Transform"); }

}  // namespace Engine
