/*
 * Registers the material asset type and the graphics component types with a type registry, each
 * through its own static Register, and registers none of them when AddLibrary returns false.
 */
#include "engine/render/components/GraphicsComponents.h"

#include "engine/render/components/Camera.h"
#include "engine/render/components/Light.h"
#include "engine/render/components/Material.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/TextLabel.h"
#include "engine/core/TypeRegistry.h"

namespace Engine::Graphics {

void RegisterComponents(TypeRegistry& types) {
    if (!types.AddLibrary("engine/render")) return;
    Material::Register(types);
    MeshFilter::Register(types);
    MeshRenderer::Register(types);
    Camera::Register(types);
    Light::Register(types);
    TextLabel::Register(types);
}

}  // namespace Engine::Graphics
