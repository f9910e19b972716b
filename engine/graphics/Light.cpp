/*
 * Ties the registered field names of a light to its members, so renaming a member leaves those
 * names unchanged.
 */
#include "engine/graphics/Light.h"

#include "engine/core/TypeRegistry.h"

namespace Engine::Graphics {

void Light::Register(TypeRegistry& types) {
    types.Component<Light>("Light")
        .Field("color", &Light::color_)
        .Field("intensity", &Light::intensity_)
        .Field("ambient", &Light::ambient_);
}

}  // namespace Engine::Graphics
