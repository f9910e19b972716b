#pragma once
// The building's break settings as scene fields: cubeSize (each component above 0), pushForce and
// singlePushForce ([min, max] impulse strengths).
#include <glm/vec2.hpp>

#include "debris/IDestructibleBuildingSettings.h"
#include "engine/core/Component.h"

namespace Engine {
class TypeRegistry;
}

namespace Zelmaron::DestructibleBuilding::Runtime {

class DestructibleBuildingSettings final : public Engine::Component, public IDestructibleBuildingSettings {
public:
    static void Register(Engine::TypeRegistry& types);

    glm::vec3 CubeSize() const override { return cubeSize; }
    Engine::Fx::FloatRange PushForce() const override { return {pushForce.x, pushForce.y}; }
    Engine::Fx::FloatRange SinglePushForce() const override { return {singlePushForce.x, singlePushForce.y}; }

private:
    glm::vec3 cubeSize{1.0f};
    glm::vec2 pushForce{0.0f};
    glm::vec2 singlePushForce{0.0f};
};

}  // namespace Zelmaron::DestructibleBuilding::Runtime
