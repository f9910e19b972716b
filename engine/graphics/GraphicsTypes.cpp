/*
 * Gives a program one call that makes the graphics types known to a registry; each type describes
 * its own fields, so a new type needs its own line here.
 */
#include "engine/graphics/GraphicsTypes.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/TextLabel.h"

namespace Engine::Graphics {

void RegisterGraphicsTypes(TypeRegistry& types) {
    Material::Register(types);
    MeshFilter::Register(types);
    MeshRenderer::Register(types);
    Camera::Register(types);
    Light::Register(types);
    TextLabel::Register(types);
}

}  // namespace Engine::Graphics
