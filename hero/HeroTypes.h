#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Quib::Hero {
// Registers the hero's components.
void RegisterTypes(Engine::TypeRegistry& types);
}  // namespace Quib::Hero
