#pragma once

namespace Engine {
class TypeRegistry;
// Registers the engine's own core types (Transform).
void RegisterCoreTypes(TypeRegistry& types);
}  // namespace Engine
