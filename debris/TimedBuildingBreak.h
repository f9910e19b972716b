#pragma once
// Breaks a building after `delay` seconds of scaled time, pushing its cubes along
// `pushDirection`, after throwing `singleDebris` single cubes out of it halfway there; with `repeatEvery` above 0 it stands the building up again at the start of
// every such period and breaks it once more, so the same cubes come back from the pool. Placed
// beside the building, not on it: the break deactivates the building's object.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class TypeRegistry;
}

namespace Zelmaron::DestructibleBuilding::Runtime {

class DebrisCreator;

class TimedBuildingBreak final : public Engine::Component {
public:
    TimedBuildingBreak() { TickOn(Engine::Tick::Update); }
    static void Register(Engine::TypeRegistry& types);

protected:
    void OnUpdate() override;

private:
    Engine::Ref<DebrisCreator> building;
    float delay = 1.0f;
    float repeatEvery = 0.0f;
    int singleDebris = 0;
    glm::vec3 pushDirection{0.0f, 1.0f, 0.0f};
    float _time = 0.0f;
    bool _cracked = false;
    bool _broken = false;
};

}  // namespace Zelmaron::DestructibleBuilding::Runtime
