#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Quib::Stack {
// Registers the stack's components and assets.
void RegisterTypes(Engine::TypeRegistry& types);
}  // namespace Quib::Stack
