#include "flow/FlowTypes.h"

#include "flow/level/LevelService.h"

namespace Flow {

void RegisterTypes(Engine::TypeRegistry& types) { Zelmaron::Service::Runtime::LevelService::Register(types); }

}  // namespace Flow
