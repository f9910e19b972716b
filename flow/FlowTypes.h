#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Flow {
// Registers the level-flow components (level service, run start and end, screens, effects...).
void RegisterTypes(Engine::TypeRegistry& types);
}  // namespace Flow
