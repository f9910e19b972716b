/*
 * Binds the material's public fields to their names in the type registry, with limits on emission
 * and pattern scale. Desc() passes on only the RGB of patternColor.
 */
#include "engine/render/components/Material.h"

#include "engine/core/TypeRegistry.h"

namespace Engine::Graphics {

void Material::Register(TypeRegistry& types) {
    types.Asset<Material>("Material")
        .Field("color", &Material::color)
        .Field("emission", &Material::emission, AtLeast{0})
        .Field("lit", &Material::lit)
        .Field("transparent", &Material::transparent)
        .Field("pattern", &Material::pattern)
        .Field("patternColor", &Material::patternColor)
        .Field("patternScale", &Material::patternScale, Above{0});
}

}  // namespace Engine::Graphics
