#pragma once

namespace Engine {
class TypeRegistry;
}

namespace App {
// The program's registry (TypeRegistry::Global) with every type of the engine, the kit and the
// game, registered once, on first use; safe from several threads.
Engine::TypeRegistry& GameTypes();
}  // namespace App
