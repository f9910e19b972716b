// Dynamic debris cubes that came to rest on the ground: what a step costs with and without them.
#include <benchmark/benchmark.h>

#include "BenchWorld.h"
#include "tests/support/AllocationCounter.h"

namespace {

using namespace PhysicsBench;

// range(0): resting cubes.
void BM_RestingCubes(benchmark::State& state) {
    World world;
    world.AddCollider(Box({20, 1, 20}), NoBody, At({0, -0.5f, 0}));
    const BodyId hero = world.AddBody(BodyDesc{.isKinematic = true}, At({0, 0.5f, -8}));
    world.AddCollider(Box({1, 1, 1}), hero, Pose{});
    for (int i = 0; i < state.range(0); ++i) {
        const BodyId cube = world.AddBody(BodyDesc{}, At({2.0f * (i % 4) - 3, 0.25f, 2.0f * (i / 4) - 3}));
        world.AddCollider(Box({0.5f, 0.5f, 0.5f}), cube, Pose{});
    }
    for (int i = 0; i < 600; ++i) world.Step(Dt);  // ten seconds to settle
    for (auto _ : state) world.Step(Dt);
    state.counters["allocs/step"] = TestSupport::AllocationsPerCall(1000, [&] { world.Step(Dt); });
}

BENCHMARK(BM_RestingCubes)->ArgName("cubes")->Arg(0)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace
