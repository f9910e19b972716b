#include "app/GameTypes.h"

#include "engine/core/CoreTypes.h"
#include "flow/FlowTypes.h"

namespace App {

void RegisterGameTypes(Engine::TypeRegistry& types) {
    Engine::RegisterCoreTypes(types);
    Flow::RegisterTypes(types);
}

}  // namespace App
