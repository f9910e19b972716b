#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Quib::Interactive::Stations {
// Registers the work stations' components.
void RegisterTypes(Engine::TypeRegistry& types);
}  // namespace Quib::Interactive::Stations
