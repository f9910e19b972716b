#pragma once
// How a building breaks: the nominal cube size and the impulse ranges, read by its DebrisCreator.
#include <glm/vec3.hpp>

#include "engine/fx/ParticleConfig.h"

namespace Zelmaron::DestructibleBuilding::Runtime {

class IDestructibleBuildingSettings {
public:
    virtual ~IDestructibleBuildingSettings() = default;
    virtual glm::vec3 CubeSize() const = 0;
    // Impulse strength of each cube of a full break.
    virtual Engine::Fx::FloatRange PushForce() const = 0;
    // Impulse strength of each single cube.
    virtual Engine::Fx::FloatRange SinglePushForce() const = 0;
};

}  // namespace Zelmaron::DestructibleBuilding::Runtime
