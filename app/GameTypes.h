#pragma once

namespace Engine {
class TypeRegistry;
}

namespace App {
// Registers every component and asset type of the engine, the kit and the game.
void RegisterGameTypes(Engine::TypeRegistry& types);
}  // namespace App
