#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Quib::HUD {
// Registers the HUD components that watch the hero's stack.
void RegisterTypes(Engine::TypeRegistry& types);
}  // namespace Quib::HUD
