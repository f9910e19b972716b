/*
 * Turns a building into a lattice of equal cubes and takes pooled bodies to stand for them.
 * Prepare works out the cubes' count, size, mass and push strengths once; both breaking calls go
 * through it first, so they also work before OnStart and try again after a failure. SpawnDebris
 * sets a cube's scale, rotation and mass, and its callers then place and push it.
 */
#include "debris/DebrisCreator.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "kit/pool/AbstractPool.h"
#include "debris/DestructableBuildingsDebrisPool.h"
#include "debris/IDestructibleBuildingSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Log.h"
#include "engine/physics/components/Rigidbody.h"

namespace Zelmaron::DestructibleBuilding::Runtime {

using Engine::Physics::Rigidbody;

void DebrisCreator::Register(Engine::TypeRegistry& types) {
    types.Component<DebrisCreator>("DebrisCreator").Field("seed", &DebrisCreator::seed);
}

void DebrisCreator::OnStart() { Prepare(); }

bool DebrisCreator::Prepare() {
    // Once prepared, the lattice stays fixed: later changes of scale, mass, cube size or pushForce
    // are not picked up.
    if (_prepared) return true;
    const std::string& name = GetGameObject().Name();
    if (DestructableBuildingsDebrisPool* pool = DestructableBuildingsDebrisPool::Instance()) {
        _pool = Engine::Ref<Pool::AbstractPool>(pool);
    } else {
        Engine::Log::Errorf("building '{}': no DestructableBuildingsDebrisPool in the scene; it cannot break", name);
        return false;
    }
    IDestructibleBuildingSettings* settings = GetGameObject().Get<IDestructibleBuildingSettings>();
    const Rigidbody* body = GetGameObject().Get<Rigidbody>();
    if (!settings || !body) {
        Engine::Log::Errorf("building '{}': a DebrisCreator needs {} on its object; it cannot break", name,
                            body ? "destructible building settings" : "a Rigidbody");
        return false;
    }

    // The interface does not derive from Engine::Object, so the cross-cast finds the Object side
    // of the same component and the Ref is given both pointers.
    _destructibleBuildingSettings =
        Engine::Ref<IDestructibleBuildingSettings>(settings, dynamic_cast<const Engine::Object*>(settings));
    const glm::vec3 scale = GetTransform().LocalScale();
    const glm::vec3 cube = settings->CubeSize();
    // A scale of 10 with cube size 3 gives 3.33, so 3 cubes of 3.33 each; the pivot distance is
    // then 5 - 1.67 = 3.33 and the offsets run -3.33, 0, 3.33.
    for (int i = 0; i < 3; ++i) _cubesNumber[i] = std::nearbyint(scale[i] / cube[i]);  // halves to even
    _cubesResultingSize = scale / _cubesNumber;
    // Centres the lattice on the building: its first cube sits half a cube inside the corner.
    _cubesPivotDistance = _cubesResultingSize * _cubesNumber * 0.5f - _cubesResultingSize * 0.5f;
    _cubesMass = body->Mass() / (_cubesNumber.x + _cubesNumber.y + _cubesNumber.z) * 0.5f;

    _random.Reset(seed);
    const Engine::Fx::FloatRange push = settings->PushForce();
    // An axis that rounds to 0 counts as 1 here, so 4 x 0 x 2 gives 8 strengths.
    const auto cells = [](float n) { return n == 0.0f ? 1.0 : static_cast<double>(n); };
    const double count = cells(_cubesNumber.x) * cells(_cubesNumber.y) * cells(_cubesNumber.z);
    // Tested before the reserve, so an oversized lattice allocates nothing; the negated form
    // refuses a NaN count as well.
    if (!(count <= kMaxCells)) {
        Engine::Log::Errorf("building '{}': {} cells of cube size ({}, {}, {}) are more than the {} a building may have; "
                            "it cannot break", name, count, cube.x, cube.y, cube.z, kMaxCells);
        return false;
    }
    _fullDestructionPushForces.clear();
    _fullDestructionPushForces.reserve(static_cast<std::size_t>(count));
    for (double k = 0; k < count; ++k) _fullDestructionPushForces.push_back(push.Sample(_random));
    _prepared = true;
    return true;
}

Pool::PoolObject* DebrisCreator::SpawnDebris() {
    Pool::AbstractPool* pool = _pool.Get();
    Pool::PoolObject* taken = pool ? pool->Get() : nullptr;
    if (!taken) return nullptr;
    taken->TurnOn();
    taken->GetTransform().SetLocalScale(_cubesResultingSize);
    // A cube that has been used before may still carry the rotation it ended with.
    taken->GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (Rigidbody* body = taken->Body()) body->SetMass(_cubesMass);
    return taken;
}

void DebrisCreator::BreakBuilding(const glm::vec3& pushDirection) {
    if (!Prepare()) return;
    _position = GetTransform().Position();
    GetGameObject().SetActive(false);
    const int nx = static_cast<int>(_cubesNumber.x);
    const int ny = static_cast<int>(_cubesNumber.y);
    const int nz = static_cast<int>(_cubesNumber.z);
    // Counts the skipped cells too, so it stays in step with the push strengths, z running
    // fastest. A 3 x 3 x 3 lattice has cells 0 to 26 and asks for 14 cubes.
    std::size_t cell = 0;
    for (int x = 0; x < nx; ++x) {
        for (int y = 0; y < ny; ++y) {
            for (int z = 0; z < nz; ++z, ++cell) {
                if (cell % 2 != 0) continue;
                Pool::PoolObject* debris = SpawnDebris();
                // When no cube can be had the break ends early: the building stays hidden and the
                // cubes placed so far remain.
                if (!debris) return;
                const glm::vec3 offset = _cubesResultingSize * glm::vec3(x, y, z) - _cubesPivotDistance;
                debris->GetTransform().SetPosition(_position + offset);
                if (Rigidbody* body = debris->Body()) body->AddImpulse(_fullDestructionPushForces[cell] * pushDirection);
            }
        }
    }
}

void DebrisCreator::CreateSingleDebris(int number) {
    if (number <= 0 || !Prepare()) return;
    // A building thinner than half a cube along an axis has no cells: a cube of it would be endless.
    if (_cubesNumber.x == 0.0f || _cubesNumber.y == 0.0f || _cubesNumber.z == 0.0f) {
        Engine::Log::Warningf("building '{}' is thinner than half a cube: no single debris", GetGameObject().Name());
        return;
    }
    const IDestructibleBuildingSettings* settings = _destructibleBuildingSettings.Get();
    if (!settings) return;
    const Engine::Fx::FloatRange push = settings->SinglePushForce();
    const glm::vec3 position = GetTransform().Position();
    for (int i = 0; i < number; ++i) {
        Pool::PoolObject* debris = SpawnDebris();
        if (!debris) return;
        debris->GetTransform().SetPosition(position);
        glm::vec3 r;
        do {  // uniform inside the unit sphere
            r = glm::vec3(_random.Range(-1.0f, 1.0f), _random.Range(-1.0f, 1.0f), _random.Range(-1.0f, 1.0f));
        } while (glm::dot(r, r) > 1.0f);
        // Folds the lower half of the sphere upwards, so a strength above 0 never pushes a cube
        // down: (0.5, -0.5, 0) with strength 4 becomes the impulse (2, 2, 0).
        r.y = std::abs(r.y);
        if (Rigidbody* body = debris->Body()) body->AddImpulse(r * push.Sample(_random));
    }
}

}  // namespace Zelmaron::DestructibleBuilding::Runtime
