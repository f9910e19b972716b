#pragma once
// Where the sun's shadow map lies: an orthographic box along the light around the sphere that
// holds the view up to `distance` from the camera. The box moves in whole texels of the map, so
// edges of shadows stand still while the camera glides.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/RenderTypes.h"

namespace Engine::Render {

// The light's view-projection (clip space) for a map of `mapSize` texels; `toLight` is unit.
glm::mat4 FitShadow(const CameraDesc& camera, float aspect, glm::vec3 toLight, float distance, int mapSize);

}  // namespace Engine::Render
