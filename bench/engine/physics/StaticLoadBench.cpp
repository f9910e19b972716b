// Static colliders added in bulk at a level load, then a long run with one kinematic hero whose
// collider slides sideways every step, as steering moves it: the first steps after the load, the
// worst step of the run and the heap allocations per step.
#include <algorithm>
#include <cmath>
#include <optional>

#include <benchmark/benchmark.h>

#include "BenchWorld.h"
#include "tests/support/AllocationCounter.h"

namespace {

using namespace PhysicsBench;

// `solids` static boxes in rows of five along +Z (road tiles and obstacles), a trigger for every
// seventh, and a kinematic hero running forward whose box slides sideways as steering moves it.
struct Level {
    World world;
    BodyId hero = world.AddBody(BodyDesc{.isKinematic = true}, At({0, 0.5f, 0}));
    ColliderId slide = world.AddCollider(Box({1.3f, 1.5f, 1.3f}), hero, Pose{});
    float length = 0;
    int step = 0;

    explicit Level(int solids) {
        const int rows = (solids + 4) / 5;
        length = 2.0f * static_cast<float>(rows);
        for (int i = 0; i < solids; ++i) {
            const float x = 2.0f * static_cast<float>(i % 5 - 2);
            const float z = 2.0f * static_cast<float>(i / 5) + 1;
            world.AddCollider(Box({2, 1, 2}), NoBody, At({x, -0.5f, z}));
            if (i % 7 == 0) world.AddCollider(Box({0.6f, 0.6f, 0.6f}, true), NoBody, At({x, 0.6f, z}));
        }
    }

    void Advance() {
        const float t = static_cast<float>(step++);
        world.SetBodyPose(hero, At({0, 0, std::fmod(0.15f * t, length)}));
        world.SetColliderPose(slide, At({1.5f * std::sin(0.05f * t), 0.75f, 0}));
        world.Step(Dt);
    }
};

// range(0): static boxes. Time of the load, of steps 1-3 after it and the worst of the next 600.
void BM_FirstStepsAfterLoad(benchmark::State& state) {
    double load = 0;
    double first[3] = {};
    double worst = 0;
    for (auto _ : state) {
        std::optional<Level> made;
        load += Seconds([&] { made.emplace(static_cast<int>(state.range(0))); });
        Level& level = *made;
        for (double& t : first) t += Seconds([&] { level.Advance(); });
        double w = 0;
        for (int i = 0; i < 600; ++i) w = std::max(w, Seconds([&] { level.Advance(); }));
        worst += w;
    }
    const auto ms = [&](double total) { return 1e3 * total / static_cast<double>(state.iterations()); };
    state.counters["load_ms"] = ms(load);
    state.counters["step1_ms"] = ms(first[0]);
    state.counters["step2_ms"] = ms(first[1]);
    state.counters["step3_ms"] = ms(first[2]);
    state.counters["worst4to603_ms"] = ms(worst);
}

BENCHMARK(BM_FirstStepsAfterLoad)->ArgName("statics")->Arg(2000)->Iterations(5)->Unit(benchmark::kMillisecond);

// range(0): static boxes. The worst step after the first over 20,000 steps, how many of them took
// over 0.5 ms, the mean, and the allocations per step after them.
void BM_LongRunWorstStep(benchmark::State& state) {
    for (auto _ : state) {
        Level level(static_cast<int>(state.range(0)));
        level.Advance();
        double worst = 0;
        double total = 0;
        int slow = 0;
        constexpr int Steps = 20000;
        for (int i = 0; i < Steps; ++i) {
            const double t = Seconds([&] { level.Advance(); });
            worst = std::max(worst, t);
            total += t;
            slow += t > 0.5e-3 ? 1 : 0;
        }
        state.counters["worst_ms"] = 1e3 * worst;
        state.counters["mean_us"] = 1e6 * total / Steps;
        state.counters["over_0.5ms"] = slow;
        state.counters["allocs/step"] = TestSupport::AllocationsPerCall(Steps, [&] { level.Advance(); });
    }
}

BENCHMARK(BM_LongRunWorstStep)->ArgName("statics")->Arg(100)->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
