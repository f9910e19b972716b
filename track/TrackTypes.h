#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Quib::Interactive {
// Registers the track's components and its gates' settings asset.
void RegisterTypes(Engine::TypeRegistry& types);
}  // namespace Quib::Interactive
