// A kinematic hero running along a road while its child collider slides sideways every step, as
// steering does: step cost and heap allocations per step.
#include <cmath>

#include <benchmark/benchmark.h>

#include "BenchWorld.h"
#include "tests/support/AllocationCounter.h"

namespace {

using namespace PhysicsBench;

void BM_SlidingChildCollider(benchmark::State& state) {
    World world;
    for (int i = 0; i < 100; ++i) world.AddCollider(Box({5, 1, 10}), NoBody, At({0, -0.5f, 10.0f * i + 5}));
    const BodyId hero = world.AddBody(BodyDesc{.isKinematic = true}, At({0, 0, 0}));
    const ColliderId slide = world.AddCollider(Box({1.3f, 1.5f, 1.3f}), hero, Pose{});
    int step = 0;
    const auto advance = [&] {
        const float t = static_cast<float>(step++);
        world.SetBodyPose(hero, At({0, 0, std::fmod(0.1f * t, 990.0f)}));
        world.SetColliderPose(slide, At({1.5f * std::sin(0.05f * t), 0.75f, 0}));
        world.Step(Dt);
    };
    for (int i = 0; i < 600; ++i) advance();
    for (auto _ : state) advance();
    state.counters["allocs/step"] = TestSupport::AllocationsPerCall(20000, advance);
}

BENCHMARK(BM_SlidingChildCollider)->Unit(benchmark::kMicrosecond);

}  // namespace
