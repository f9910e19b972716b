#pragma once
namespace Engine {
class TypeRegistry;
}

namespace Engine::Graphics {
// Registers the graphics components (mesh filter and renderer, camera, light, text label) and
// the material asset format.
void RegisterComponents(TypeRegistry& types);
}  // namespace Engine::Graphics
