// Breaking a building into pooled cubes: the lattice a building of known size divides into, the
// cubes of a full break and of single throws, their return to the pool below the destruction
// height or on any deactivation, and a pool that does not grow when the same building breaks
// again.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "debris/DebrisCreator.h"
#include "debris/DebrisPoolObject.h"
#include "debris/DebrisTypes.h"
#include "debris/DestructableBuildingsDebrisPool.h"
#include "engine/EngineComponents.h"
#include "engine/log/CaptureSink.h"
#include "engine/physics/components/Rigidbody.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TestWorld.h"

namespace Zelmaron::DestructibleBuilding::Runtime {
namespace {

using nlohmann::json;

// The defaults divide 4 x 2 x 2 by unit cubes into 16 cells, and a break fills 8 of them, as many
// as poolSize, so it uses the whole pool without growing it. Designated initialisers must follow
// the order of declaration here.
struct BuildingSetup {
    glm::vec3 scale{4, 2, 2};
    glm::vec3 cubeSize{1, 1, 1};
    json singlePush = {0, 0};
    bool gravity = true;
    bool pool = true;
    int poolSize = 8;
};

json Scene(const BuildingSetup& s) {
    json objects = json::array();
    if (s.pool) {
        json cube = {{"name", "Cube"},
                     {"id", "cube"},
                     {"active", false},
                     {"components",
                      {{{"type", "BoxCollider"}, {"size", {1, 1, 1}}},
                       {{"type", "Rigidbody"}, {"useGravity", s.gravity}},
                       {{"type", "DebrisPoolObject"}}}}};
        objects.push_back({{"name", "Pool"},
                           {"components",
                            {{{"type", "DestructableBuildingsDebrisPool"}, {"poolObjectTemplate", "#cube:DebrisPoolObject"},
                              {"poolSize", s.poolSize}}}},
                           {"children", {cube}}});
    }
    objects.push_back({{"name", "Building"},
                       {"position", {0, 5, 0}},
                       {"scale", {s.scale.x, s.scale.y, s.scale.z}},
                       {"components",
                        {{{"type", "DestructibleBuildingSettings"},
                          {"cubeSize", {s.cubeSize.x, s.cubeSize.y, s.cubeSize.z}},
                          {"pushForce", {1, 3}},
                          {"singlePushForce", s.singlePush}},
                         {{"type", "Rigidbody"}, {"mass", 16}, {"isKinematic", true}},
                         {{"type", "DebrisCreator"}}}}});
    return {{"objects", objects}};
}

class DebrisTest : public ::testing::Test {
protected:
    // Can be called several times in one test: each call replaces the world, so cubes and objects
    // fetched from the previous one must not be used afterwards. Without a pool in the setup
    // poolObject is not assigned, so Cubes is for setups that have one.
    void Build(const BuildingSetup& setup) {
        Engine::RegisterEngineComponents();
        RegisterTypes(Engine::TypeRegistry::Global());
        world = std::make_unique<TestSupport::TestWorld>(TestSupport::Scenes{Scene(setup)});
        world->Load(0);
        world->Frames(1);  // the creator's first frame
        building = world->Runtime().Find("Building");
        creator = building->Get<DebrisCreator>();
        if (Engine::GameObject* pool = world->Runtime().Find("Pool")) poolObject = pool;
    }
    // The pool's cubes (the template excluded), in use or idle.
    std::vector<DebrisPoolObject*> Cubes(bool inUse) {
        std::vector<DebrisPoolObject*> out;
        const auto& children = poolObject->GetTransform().Children();
        for (std::size_t i = 1; i < children.size(); ++i) {  // the template first
            auto* cube = children[i]->GetGameObject().Get<DebrisPoolObject>();
            if (cube && children[i]->GetGameObject().ActiveSelf() == inUse) out.push_back(cube);
        }
        return out;
    }

    std::unique_ptr<TestSupport::TestWorld> world;
    Engine::GameObject* building = nullptr;
    Engine::GameObject* poolObject = nullptr;
    DebrisCreator* creator = nullptr;
};

// Expected values for one building. The pushes are the product of the cell counts, with a zero
// taken as one; the cubes are half the cells rounded up, so 3 x 3 x 1 gives 9 pushes and 5 cubes.
struct LatticeCase {
    glm::vec3 scale;
    glm::vec3 cubeSize;
    glm::vec3 number;
    glm::vec3 size;
    std::size_t pushes;
    std::size_t cubes;  // the even cells
};

TEST_F(DebrisTest, ABuildingDividesIntoTheLatticeOfItsScaleAndABreakFillsTheEvenCells) {
    const LatticeCase cases[] = {
        {{4, 2, 2}, {1, 1, 1}, {4, 2, 2}, {1, 1, 1}, 16, 8},
        // 2.5 rounds to the even neighbour, 2 cubes of 1.25; 3.5 to 4 cubes of 0.875.
        {{2.5f, 1, 3.5f}, {1, 1, 1}, {2, 1, 4}, {1.25f, 1, 0.875f}, 8, 4},
        {{3, 3, 1}, {1, 1, 1}, {3, 3, 1}, {1, 1, 1}, 9, 5},
        // Thinner than half a cube: no cells along y, and the zero counts as one for the pushes.
        {{4, 0.4f, 2}, {1, 1, 1}, {4, 0, 2}, {1, INFINITY, 1}, 8, 0},
    };
    for (const LatticeCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "scale " << c.scale.x << " " << c.scale.y << " " << c.scale.z);
        Build({.scale = c.scale, .cubeSize = c.cubeSize, .poolSize = 4});
        EXPECT_EQ(creator->CubesNumber(), c.number);
        EXPECT_EQ(creator->CubesResultingSize(), c.size);
        EXPECT_EQ(creator->FullDestructionPushForces().size(), c.pushes);
        for (float push : creator->FullDestructionPushForces()) EXPECT_TRUE(push >= 1.0f && push < 3.0f) << push;
        // The divisor is the sum of the three counts, not their product: 16 / (4 + 2 + 2) * 0.5 =
        // 1 for the first row. A zero count adds nothing: 16 / (4 + 0 + 2) * 0.5 is about 1.33.
        const float mass = 16.0f / (c.number.x + c.number.y + c.number.z) * 0.5f;
        EXPECT_FLOAT_EQ(creator->CubesMass(), mass);

        // The building is switched off even in the row without cells, where no cube appears. The
        // first row needs 8 cubes from a pool of 4, so there the pool has to grow.
        creator->BreakBuilding({0, 1, 0});
        EXPECT_FALSE(building->ActiveSelf());
        const auto cubes = Cubes(true);
        ASSERT_EQ(cubes.size(), c.cubes);
        // The cubes fill the building's volume: centres inside its box, half a cube from its faces.
        const glm::vec3 half = c.scale * 0.5f - c.size * 0.5f + 1e-4f;
        // For the first row the limit along x is 2 - 0.5, so centres may lie up to 1.5 from the
        // middle, plus a little for rounding. The row with an infinite size has no cubes and never
        // gets here.
        for (DebrisPoolObject* cube : cubes) {
            const glm::vec3 offset = cube->GetTransform().Position() - glm::vec3(0, 5, 0);
            for (int axis = 0; axis < 3; ++axis) EXPECT_LE(std::abs(offset[axis]), half[axis]) << "axis " << axis;
            EXPECT_EQ(cube->GetTransform().LocalScale(), c.size);
            EXPECT_FLOAT_EQ(cube->Body()->Mass(), mass);
            EXPECT_FALSE(cube->Body()->IsKinematic());
        }
    }
}

TEST_F(DebrisTest, CubesReturnBelowTheDestructionHeightOnceAndASecondBreakReusesThem) {
    Build({});
    const std::size_t made = poolObject->GetTransform().Children().size();
    creator->BreakBuilding({1, 0, 0});
    ASSERT_EQ(Cubes(true).size(), 8u);
    int frames = 0;
    // The cap of 600 frames ends the loop if a cube never comes back, and the assertion after it
    // then fails.
    while (!Cubes(true).empty() && frames < 600) {
        world->Frames(1);
        ++frames;
        // All eight pooled cubes are in use after the break, so an idle one here must have fallen
        // and returned. With a larger poolSize, cubes that were never handed out would be checked
        // here too.
        for (DebrisPoolObject* idle : Cubes(false)) {
            EXPECT_TRUE(idle->Body()->IsKinematic());
            EXPECT_LT(idle->GetTransform().Position().y, DebrisPoolObject::DestructionHeight);
            // Returned in the first frame seen below the height: at most one frame's fall below it.
            EXPECT_GT(idle->GetTransform().Position().y, DebrisPoolObject::DestructionHeight - 1.0f);
        }
    }
    ASSERT_TRUE(Cubes(true).empty()) << "cubes still falling after " << frames << " frames";

    building->SetActive(true);
    creator->BreakBuilding({1, 0, 0});
    const auto again = Cubes(true);
    EXPECT_EQ(again.size(), 8u);
    EXPECT_EQ(poolObject->GetTransform().Children().size(), made) << "the pool grew for the same building";
    const std::set<DebrisPoolObject*> distinct(again.begin(), again.end());
    EXPECT_EQ(distinct.size(), again.size()) << "a cube was handed out twice";
    for (DebrisPoolObject* cube : again) EXPECT_GT(cube->GetTransform().Position().y, 0.0f);
}

// Once a break has warmed the pool, the cubes of the next one leave the pool, join the physics
// world, touch and part, fall and go back without a single allocation in any frame.
TEST_F(DebrisTest, AWarmPoolsCubesFallAndReturnWithoutAllocating) {
    Build({});
    // Runs until no cube is in use and adds up only the allocations made inside the world's
    // frames. Cubes fills a vector, so it is called in the loop condition, outside the counter's
    // lifetime.
    const auto fall = [&] {
        std::uint64_t allocations = 0;
        for (int frames = 0; !Cubes(true).empty() && frames < 600; ++frames) {
            const TestSupport::AllocationCounter counter;
            world->Frames(1);
            allocations += counter.Count();
        }
        EXPECT_TRUE(Cubes(true).empty()) << "cubes still falling";
        return allocations;
    };
    creator->BreakBuilding({1, 0, 0});
    // The warm-up: its count is dropped, since the first fall may still allocate. BreakBuilding is
    // outside the count both times.
    fall();
    building->SetActive(true);
    creator->BreakBuilding({1, 0, 0});
    EXPECT_EQ(fall(), 0u);
}

TEST_F(DebrisTest, ACubeDeactivatedByAnythingIsQueuedOnceAndHandedOutOnce) {
    // Two cubes only, so the third Get after both have come back shows at once whether one was
    // queued twice.
    Build({.poolSize = 2});
    auto* pool = DestructableBuildingsDebrisPool::Instance();
    ASSERT_NE(pool, nullptr);
    Pool::PoolObject* first = pool->Get();
    Pool::PoolObject* second = pool->Get();
    ASSERT_NE(first, second);
    first->GetGameObject().SetActive(false);  // not through TurnOff
    first->TurnOff();                          // and then through it as well
    second->TurnOff();
    // First in, first out: first was deactivated before second, so it is handed out before it.
    // TurnOff on the already inactive cube must not have queued it again.
    EXPECT_EQ(pool->Get(), first);
    EXPECT_EQ(pool->Get(), second);
    const std::size_t made = poolObject->GetTransform().Children().size();
    // Both cubes are out again, so this Get has none left to reuse and makes a new one, hence made
    // + 1.
    EXPECT_NE(pool->Get(), first) << "queued twice";
    EXPECT_EQ(poolObject->GetTransform().Children().size(), made + 1);
}

TEST_F(DebrisTest, SingleDebrisAreThrownFromTheBuildingUpwardsOrSidewaysAndLeaveItStanding) {
    // Gravity is off so that the velocity read after two frames comes from the push alone and a
    // sideways throw does not gain a downward part.
    Build({.singlePush = {2, 4}, .gravity = false});
    creator->CreateSingleDebris(0);
    creator->CreateSingleDebris(-1);
    EXPECT_TRUE(Cubes(true).empty());

    creator->CreateSingleDebris(3);
    EXPECT_TRUE(building->ActiveSelf());
    const auto cubes = Cubes(true);
    ASSERT_EQ(cubes.size(), 3u);
    // Checked before another frame runs, because the push moves the cubes away from the building's
    // centre.
    for (DebrisPoolObject* cube : cubes) EXPECT_EQ(cube->GetTransform().Position(), glm::vec3(0, 5, 0));
    world->Frames(2);
    for (DebrisPoolObject* cube : cubes) {
        const glm::vec3 v = cube->Body()->Velocity();
        EXPECT_GE(v.y, 0.0f);
        EXPECT_GT(glm::length(v), 0.0f);
    }
}

TEST_F(DebrisTest, ABuildingThatCannotBreakSaysWhyAndStaysStanding) {
    Engine::Log::CaptureSink log;
    Build({.pool = false});
    EXPECT_TRUE(log.Contains("no DestructableBuildingsDebrisPool"));
    creator->BreakBuilding({0, 1, 0});
    EXPECT_TRUE(building->ActiveSelf());

    Build({.scale = {4, 0.4f, 2}});
    // Cleared after Build, so the message found below comes from the throw. 0.4 / 1 rounds to no
    // cells along y, and a cube size of 0.4 / 0 is infinite.
    log.Clear();
    creator->CreateSingleDebris(2);
    EXPECT_TRUE(Cubes(true).empty()) << "a cube of endless size";
    EXPECT_TRUE(log.Contains("thinner than half a cube"));

    // Cleared before Build this time, because Build itself brings on the refusal: 1000 / 0.1 is
    // 10,000 cells along each axis, and 10,000 cubed is 10^12.
    log.Clear();
    Build({.scale = {1000, 1000, 1000}, .cubeSize = {0.1f, 0.1f, 0.1f}});
    EXPECT_TRUE(log.Contains("1000000000000 cells")) << "a lattice of 10^12 cells is refused, not allocated";
    creator->BreakBuilding({0, 1, 0});
    EXPECT_TRUE(building->ActiveSelf());
}

}  // namespace
}  // namespace Zelmaron::DestructibleBuilding::Runtime
