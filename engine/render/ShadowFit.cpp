#include "engine/render/ShadowFit.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine::Render {

glm::mat4 FitShadow(const CameraDesc& camera, float aspect, glm::vec3 toLight, float distance, int mapSize) {
    const float depth = std::max(distance, 1.0f);
    const float tanY = std::tan(glm::radians(std::clamp(camera.fovY, 1.0f, 179.0f)) * 0.5f);
    const float tanX = tanY * std::max(aspect, 1e-3f);
    // The smallest sphere on the view axis through the apex and the far corners of the slice.
    const float along = std::min(depth * (1.0f + tanX * tanX + tanY * tanY) * 0.5f, depth);
    const float radius = std::sqrt(std::max(along * along, (depth - along) * (depth - along) +
                                                               depth * depth * (tanX * tanX + tanY * tanY)));
    const glm::mat3 rotation = glm::mat3_cast(glm::normalize(camera.rotation));
    const glm::vec3 centre = camera.position - rotation[2] * along;

    const glm::vec3 up = std::abs(toLight.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 view = glm::lookAt(glm::vec3(0.0f), -toLight, up);
    // Snap the centre, seen from the light, to the texel grid.
    const float texel = 2.0f * radius / static_cast<float>(std::max(mapSize, 1));
    glm::vec3 c = glm::vec3(view * glm::vec4(centre, 1.0f));
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    // Casters up to a few radii towards the sun still reach the box.
    const glm::mat4 projection = glm::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                                            -c.z - 4.0f * radius, -c.z + radius);
    return projection * view;
}

}  // namespace Engine::Render
