// Step cost of a runner track: one kinematic hero gliding along road boxes lined with static
// triggers (10 triggers per road box), with contact diffing. Also counts heap allocations per
// steady step.
#include <cmath>
#include <cstdlib>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/physics/World.h"
#include "tests/support/AllocationCounter.h"


namespace {

using namespace Engine::Physics;

constexpr float Dt = 1.0f / 60.0f;
constexpr float StepLength = 0.15f;  // 9 m/s
constexpr float RoadLength = 10.0f;

Pose At(glm::vec3 p) { return Pose{p, glm::quat(1, 0, 0, 0), glm::vec3(1)}; }

// A straight road along +Z from 0 to `length`, built once by the constructor; Advance then moves
// only the hero, lap after lap.
struct Track {
    World world;
    BodyId hero = 0;
    float length = 0;
    std::vector<std::pair<ColliderId, Pose>> statics;
    int step = 0;

    Track(int colliders, int debris) {
        // One collider in 11 is a road box: 2,200 colliders give 200 roads, 2,000 triggers, a
        // 2,000 m track and a trigger every metre. The max keeps one road when there are fewer
        // than 11.
        const int roads = std::max(1, colliders / 11);
        const int triggers = colliders - roads;
        length = roads * RoadLength;
        ColliderDesc road;
        road.size = {4, 1, RoadLength};
        for (int i = 0; i < roads; ++i) Add(road, At({0, -0.5f, RoadLength * i + RoadLength * 0.5f}));
        ColliderDesc gem;
        gem.size = {0.6f, 0.6f, 0.6f};
        gem.isTrigger = true;
        gem.layer = 1;
        const float spacing = length / triggers;
        // x cycles through -1.5, 0 and 1.5, so the 1 m wide hero at x = 0 meets only every third
        // trigger.
        for (int j = 0; j < triggers; ++j) Add(gem, At({1.5f * (j % 3 - 1), 0.6f, spacing * (j + 0.5f)}));

        BodyDesc kinematic;
        kinematic.isKinematic = true;
        hero = world.AddBody(kinematic, At({0, 0.5f, 0}));
        ColliderDesc heroBox;
        heroBox.size = {1, 1, 1};
        world.AddCollider(heroBox, hero, Pose{});

        // Debris resting on the road behind the start.
        ColliderDesc cube;
        cube.size = {0.5f, 0.5f, 0.5f};
        for (int i = 0; i < debris; ++i) {
            // Cubes stand in pairs at x = -1.4 and 1.4, each pair 0.6 m further on. A centre at y
            // = 0.25 puts the 0.5 m cube exactly on the road top at y = 0, outside the hero's
            // path.
            const BodyId b = world.AddBody(BodyDesc{}, At({1.4f * (i % 2 ? 1.0f : -1.0f), 0.25f, 0.6f * (i / 2) + 0.3f}));
            world.AddCollider(cube, b, Pose{});
        }
    }

    void Add(const ColliderDesc& d, const Pose& p) { statics.emplace_back(world.AddCollider(d, NoBody, p), p); }

    void Advance(bool resubmitStatics) {
        // The hero jumps back to z = 0 at the end of a lap, so that step also ends the contacts it
        // had there.
        const float z = std::fmod(StepLength * static_cast<float>(step++), length);
        world.SetBodyPose(hero, At({0, 0.5f, z}));
        // Each collider gets the pose it was added with, so this measures the cost of writes that
        // move nothing.
        if (resubmitStatics)
            for (const auto& [id, pose] : statics) world.SetColliderPose(id, pose);
        world.Step(Dt);
        benchmark::DoNotOptimize(world.Events().data());
    }

    // The cast rounds down and the 1 covers the rest: 2,000 m / 0.15 m is 13,333.3, so a lap takes
    // 13,334 steps.
    int LapSteps() const { return static_cast<int>(length / StepLength) + 1; }
};

// range(0): colliders, range(1): resting dynamic debris cubes, range(2): re-submit every static pose.
void BM_TrackStep(benchmark::State& state) {
    Track track(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const bool resubmit = state.range(2) != 0;
    for (int i = 0, n = 3 * track.LapSteps(); i < n; ++i) track.Advance(resubmit);  // three laps warm up

    long long events = 0;
    const TestSupport::AllocationCounter counter;
    for (auto _ : state) {
        track.Advance(resubmit);
        events += static_cast<long long>(track.world.Events().size());
    }
    // Read before the first counter is added, because adding one allocates too.
    const long long allocations = static_cast<long long>(counter.Count());
    state.counters["allocs/step"] = benchmark::Counter(static_cast<double>(allocations) / state.iterations());
    state.counters["events/step"] = benchmark::Counter(static_cast<double>(events) / state.iterations());
    state.counters["colliders"] = static_cast<double>(track.world.ColliderCount());
}

BENCHMARK(BM_TrackStep)
    ->ArgNames({"colliders", "debris", "resubmit"})
    ->Args({2200, 0, 0})
    ->Args({2200, 16, 0})
    ->Args({2200, 0, 1})
    ->Args({500, 0, 0})
    ->Args({1000, 0, 0})
    ->Args({2000, 0, 0})
    ->Args({4000, 0, 0})
    ->Args({8000, 0, 0})
    ->Args({500, 0, 1})
    ->Args({1000, 0, 1})
    ->Args({2000, 0, 1})
    ->Args({4000, 0, 1})
    ->Args({8000, 0, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
