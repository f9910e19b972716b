/*
 * Describes the light's fields and their limits to the type registry, and keeps the light listed
 * in the RenderWorld while it is enabled.
 */
#include "engine/render/components/Light.h"

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/components/RenderWorld.h"

namespace Engine::Graphics {

void Light::Register(TypeRegistry& types) {
    types.Component<Light>("Light")
        .Field("color", &Light::color_, AtLeast{0})
        .Field("intensity", &Light::intensity_, AtLeast{0})
        .Field("ambient", &Light::ambient_, AtLeast{0})
        .Field("shadow", &Light::shadow_, Range{0, 1})
        .Field("shadowDistance", &Light::shadowDistance_, Range{1, 500});
}

// Collect() uses only the front of the list, so the light enabled first wins.
void Light::OnEnable() { GetRuntime().GetSystem<RenderWorld>().AddLight(*this); }
void Light::OnDisable() { GetRuntime().GetSystem<RenderWorld>().RemoveLight(*this); }

}  // namespace Engine::Graphics
