#pragma once
// One animated value of a sampled clip: which object (an index into the controller asset's
// path table), which property, and the value.
#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/anim/Clip.h"

namespace Engine::Anim {

struct PoseValue {
    std::uint16_t path = 0;
    TrackProperty property = TrackProperty::Position;
    glm::vec4 value{0.0f};

    glm::vec3 Vec3() const { return glm::vec3(value); }   // position, scale
    glm::quat Quat() const { return ToQuat(value); }      // rotation
    bool Active() const { return value.x >= 0.5f; }       // active flag
};

}  // namespace Engine::Anim
