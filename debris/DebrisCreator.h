#pragma once
// Breaks the box-shaped building it sits on into pooled debris cubes. On its first frame it
// divides the building's local scale into a lattice of cubes of about the settings' CubeSize and
// draws one push strength per cell; BreakBuilding hides the building and fills every other cell
// with a cube pushed along a direction, CreateSingleDebris throws out single cubes and keeps the
// building. Needs an IDestructibleBuildingSettings and a Rigidbody (whose mass the cubes share)
// on its object and a DestructableBuildingsDebrisPool in the scene.
//
// Field: seed, of the generator of the push strengths, so that a break is reproducible.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/fx/Random.h"

namespace Engine {
class TypeRegistry;
}
namespace Zelmaron::Pool {
class AbstractPool;
class PoolObject;
}

namespace Zelmaron::DestructibleBuilding::Runtime {

class IDestructibleBuildingSettings;

class DebrisCreator final : public Engine::Component {
public:
    // A lattice beyond this is a mistake of scale or cube size, never a building to break.
    static constexpr double kMaxCells = 1 << 20;

    static void Register(Engine::TypeRegistry& types);

    void BreakBuilding(const glm::vec3& pushDirection);
    void CreateSingleDebris(int number);

    const glm::vec3& CubesNumber() const { return _cubesNumber; }
    const glm::vec3& CubesResultingSize() const { return _cubesResultingSize; }
    float CubesMass() const { return _cubesMass; }
    const std::vector<float>& FullDestructionPushForces() const { return _fullDestructionPushForces; }

protected:
    void OnStart() override;

private:
    // The lattice of the building as it is now; false (logged) when the scene lacks a part.
    bool Prepare();
    Pool::PoolObject* SpawnDebris();

    std::vector<float> _fullDestructionPushForces;
    Engine::Ref<IDestructibleBuildingSettings> _destructibleBuildingSettings;
    float _cubesMass = 0.0f;
    glm::vec3 _cubesNumber{0.0f};
    glm::vec3 _cubesPivotDistance{0.0f};
    glm::vec3 _position{0.0f};
    glm::vec3 _cubesResultingSize{0.0f};
    Engine::Ref<Pool::AbstractPool> _pool;
    bool _prepared = false;
    std::uint32_t seed = 1;
    Engine::Fx::Random _random;
};

}  // namespace Zelmaron::DestructibleBuilding::Runtime
