#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Zelmaron::DestructibleBuilding::Runtime {

// Every scene type of the destructible building kit.
void RegisterTypes(Engine::TypeRegistry& types);

}  // namespace Zelmaron::DestructibleBuilding::Runtime
