/*
 * Tests the matrix that fits a shadow map to the near part of the camera's view, by sending world
 * points through it and reading where they land in the map's -1 to 1 range.
 */
#include "engine/render/ShadowFit.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace Engine::Render {
namespace {

CameraDesc LookingDown(glm::vec3 position) {
    return {.position = position, .rotation = glm::angleAxis(glm::radians(-35.0f), glm::vec3(1, 0, 0)), .fovY = 60.0f};
}

// Every corner of the view up to the shadow distance lies inside the map.
TEST(ShadowFit, HoldsTheNearViewInsideTheMap) {
    const glm::vec3 toLight = glm::normalize(glm::vec3(0.4f, 1.0f, -0.6f));
    const CameraDesc camera = LookingDown({3, 8, 12});
    const float aspect = 9.0f / 16.0f, distance = 30.0f;
    const glm::mat4 fit = FitShadow(camera, aspect, toLight, distance, 2048);
    const glm::mat3 r = glm::mat3_cast(camera.rotation);
    const float ty = std::tan(glm::radians(30.0f)), tx = ty * aspect;
    for (float d : {0.1f, distance})
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f}) {
                // The columns of r are right, up and back, so -r[2] is the view direction and d is
                // the depth along it, not the distance to the corner. The 30 degrees above are
                // half of fovY.
                const glm::vec3 p = camera.position + d * (-r[2] + sx * tx * r[0] + sy * ty * r[1]);
                const glm::vec4 c = fit * glm::vec4(p, 1.0f);
                EXPECT_LE(std::abs(c.x), 1.0f) << d;
                EXPECT_LE(std::abs(c.y), 1.0f) << d;
                EXPECT_LE(std::abs(c.z), 1.0f) << d;
            }
}

// A camera gliding less than a texel moves the map by whole texels or not at all.
TEST(ShadowFit, MovesInWholeTexels) {
    const glm::vec3 toLight = glm::normalize(glm::vec3(0.4f, 1.0f, -0.6f));
    const glm::vec4 ground(1.0f, 0.0f, 20.0f, 1.0f);
    const glm::vec4 a = FitShadow(LookingDown({0, 8, 12}), 0.5625f, toLight, 30.0f, 1024) * ground;
    for (float dz : {0.001f, 0.013f, 0.4f}) {
        const glm::vec4 b = FitShadow(LookingDown({0, 8, 12 + dz}), 0.5625f, toLight, 30.0f, 1024) * ground;
        // The range -1 to 1 spans 1024 texels, so one unit is 512 of them: a shift of 0.00390625
        // is exactly 2 texels.
        const float texels = (b.x - a.x) * 512.0f;
        EXPECT_NEAR(texels, std::round(texels), 1e-2f) << dz;
    }
}

}  // namespace
}  // namespace Engine::Render
