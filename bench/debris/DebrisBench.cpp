// A building breaking into 1,000 pooled cubes that fall under their rigid bodies until every one
// has dropped below the destruction height and gone back to the pool, through the headless host.
// Time is per frame of a break-and-fall cycle once the pool is warm (the first break is made and
// watched before timing); allocations are counted for the break call, the frame after it (the
// cubes meet in the physics world), per frame of the fall in which no cube came back, and per
// frame in which some did.
#include <chrono>
#include <cstdint>

#include <benchmark/benchmark.h>

#include "bench/support/DenseLevel.h"
#include "debris/DebrisCreator.h"
#include "debris/DebrisPoolObject.h"
#include "engine/core/GameObject.h"
#include "tests/support/AllocationCounter.h"

namespace {

using Zelmaron::DestructibleBuilding::Runtime::DebrisCreator;
using Zelmaron::DestructibleBuilding::Runtime::DebrisPoolObject;

constexpr int kCubes = 1000;
constexpr int kFrameLimit = 2000;

// 20 x 10 x 10 cells of 1: 2,000 cells, every other one a cube.
nlohmann::json DebrisScene() {
    const nlohmann::json cube = {{"name", "Cube"},
                                 {"id", "cube"},
                                 {"active", false},
                                 {"components",
                                  {{{"type", "BoxCollider"}, {"size", {1, 1, 1}}},
                                   {{"type", "Rigidbody"}, {"mass", 1}},
                                   {{"type", "MeshFilter"}, {"mesh", "Box"}},
                                   {{"type", "MeshRenderer"}},
                                   {{"type", "DebrisPoolObject"}}}}};
    return {{"name", "Debris"},
            {"objects",
             {{{"name", "Pool"},
               {"components",
                {{{"type", "DestructableBuildingsDebrisPool"}, {"poolObjectTemplate", "#cube:DebrisPoolObject"},
                  {"poolSize", kCubes}}}},
               {"children", {cube}}},
              {{"name", "Building"},
               {"scale", {20, 10, 10}},
               {"components",
                {{{"type", "DestructibleBuildingSettings"}, {"cubeSize", {1, 1, 1}}, {"pushForce", {0.5, 2}}},
                 {{"type", "Rigidbody"}, {"mass", 80}, {"isKinematic", true}},
                 {{"type", "DebrisCreator"}}}}}}}};
}

class DebrisRun {
public:
    DebrisRun() : host_(folder_.StartHost()) {
        host_->Step(Bench::kFrameTime);
        host_->Step(Bench::kFrameTime);  // the creator's first frame
        Engine::GameObject* building = host_->GetRuntime().Find("Building");
        creator_ = building ? building->Get<DebrisCreator>() : nullptr;
        pool_ = host_->GetRuntime().Find("Pool");
    }
    bool Ready() const { return creator_ && pool_; }
    void Break() {
        creator_->GetGameObject().SetActive(true);
        creator_->BreakBuilding({0.2f, 1.0f, 0.1f});
    }
    // Frames until every cube is back in the pool.
    int Fall() {
        int frames = 0;
        for (int inUse = InUse(); inUse > 0 && frames < kFrameLimit; ++frames) {
            const TestSupport::AllocationCounter counter;
            host_->Step(Bench::kFrameTime);
            const int now = InUse();
            // The cubes make their pairs in the first step after the break.
            (frames == 0 ? entering_ : now == inUse ? simulated_ : returning_).Add(counter.Count());
            inUse = now;
        }
        return frames;
    }
    // Allocations per frame, over the frames in which no cube came back and those in which some did.
    struct Tally {
        std::uint64_t allocations = 0;
        int frames = 0;
        void Add(std::uint64_t count) {
            allocations += count;
            ++frames;
        }
        double PerFrame() const { return frames ? static_cast<double>(allocations) / frames : 0.0; }
    };
    void ResetTallies() { entering_ = simulated_ = returning_ = {}; }
    const Tally& Entering() const { return entering_; }
    const Tally& Simulated() const { return simulated_; }
    const Tally& Returning() const { return returning_; }
    int InUse() const {
        int count = 0;
        for (const Engine::Transform* child : pool_->GetTransform().Children()) {
            const auto* cube = child->GetGameObject().Get<DebrisPoolObject>();
            if (cube && child->GetGameObject().ActiveSelf()) ++count;
        }
        return count;
    }
    std::size_t Pooled() const { return pool_->GetTransform().Children().size(); }

private:
    Bench::LevelFolder folder_{DebrisScene()};
    std::unique_ptr<Engine::Host> host_;
    DebrisCreator* creator_ = nullptr;
    Engine::GameObject* pool_ = nullptr;
    Tally entering_;
    Tally simulated_;
    Tally returning_;
};

void BM_DebrisBreakAndFall(benchmark::State& state) {
    DebrisRun run;
    if (!run.Ready()) {
        state.SkipWithError("no building or pool in the scene");
        return;
    }
    run.Break();
    if (run.InUse() != kCubes || run.Fall() >= kFrameLimit) {
        state.SkipWithError("the first break did not make 1,000 cubes that all came back");
        return;
    }
    const std::size_t pooled = run.Pooled();

    // A second, counted cycle: the break call, then each frame of the fall.
    TestSupport::AllocationCounter breakCount;
    run.Break();
    const double breakAllocations = static_cast<double>(breakCount.Count());
    run.ResetTallies();
    run.Fall();
    const double enteringAllocations = run.Entering().PerFrame();
    const double simulatedAllocations = run.Simulated().PerFrame();
    const double returningAllocations = run.Returning().PerFrame();

    std::int64_t frames = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        run.Break();
        const int cycle = run.Fall();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count() / cycle);  // the time of one frame of the cycle
        frames += cycle;
    }
    if (run.Pooled() != pooled) state.SkipWithError("the pool grew after the first break");
    state.counters["cubes"] = kCubes;
    state.counters["frames/cycle"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["allocs/break"] = breakAllocations;
    state.counters["allocs/first frame"] = enteringAllocations;
    state.counters["allocs/frame"] = simulatedAllocations;
    state.counters["allocs/return frame"] = returningAllocations;
}
BENCHMARK(BM_DebrisBreakAndFall)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(5)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
