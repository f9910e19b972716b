/*
 * Deals out a registered list of materials in turn.
 */
#include "stack/RandomMaterials.h"

#include "engine/core/TypeRegistry.h"

namespace Quib::Stack {

void RandomMaterials::Register(Engine::TypeRegistry& types) {
    types.Asset<RandomMaterials>("RandomMaterials").Field("materials", &RandomMaterials::materials);
}

Engine::AssetRef<Engine::Graphics::Material> RandomMaterials::Next() {
    if (materials.empty()) return nullptr;
    // Wraps before reading: with three materials the fourth call resets 3 to 0 and returns the
    // first.
    if (_index >= static_cast<int>(materials.size())) _index = 0;
    return materials[static_cast<std::size_t>(_index++)];
}

}  // namespace Quib::Stack
