/*
 * Registers the mesh renderer, exposing its material reference under the field name "material".
 */
#include "engine/graphics/MeshRenderer.h"

#include "engine/core/TypeRegistry.h"

namespace Engine::Graphics {

void MeshRenderer::Register(TypeRegistry& types) {
    types.Component<MeshRenderer>("MeshRenderer").Field("material", &MeshRenderer::material_);
}

}  // namespace Engine::Graphics
