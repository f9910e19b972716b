#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Engine::Graphics {
// Registers the headless graphics components (mesh filter and renderer, camera, light, text
// label) and the material asset.
void RegisterGraphicsTypes(TypeRegistry& types);
}  // namespace Engine::Graphics
