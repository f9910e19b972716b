#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Zelmaron {
// Registers the kit's components.
void RegisterTypes(Engine::TypeRegistry& types);
}  // namespace Zelmaron
