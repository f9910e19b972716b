#include "app/GameTypes.h"

#include "engine/core/CoreTypes.h"
#include "engine/graphics/GraphicsTypes.h"
#include "engine/physics/PhysicsComponents.h"
#include "flow/FlowTypes.h"

namespace App {

void RegisterGameTypes(Engine::TypeRegistry& types) {
    Engine::RegisterCoreTypes(types);
    Engine::Graphics::RegisterGraphicsTypes(types);
    Engine::Physics::RegisterPhysicsTypes(types);
    Flow::RegisterTypes(types);
}

}  // namespace App
