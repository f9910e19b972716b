#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Quib::HUD {
// Registers the HUD: the level number and progress, the pause menu, the perfect banner, the score
// and what watches the hero's stack (its thread count and the +N popups).
void RegisterTypes(Engine::TypeRegistry& types);
}  // namespace Quib::HUD
