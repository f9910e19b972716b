/*
 * Times one frame of a looping particle emitter held near its cap of 2,000 particles, and counts
 * heap allocations over the same timed frames.
 */
#include <benchmark/benchmark.h>

#include "tests/support/AllocationCounter.h"
#include "engine/fx/ParticleSystem.h"

using namespace Engine::Fx;

// 2,000 live particles simulated per frame: a full emitter that replaces what dies.
static void BM_Simulate2000Particles(benchmark::State& state) {
    ParticleConfig c;
    c.maxParticles = 2000;
    c.startLifetime = {2.0f, 4.0f};
    c.startSpeed = {1.0f, 3.0f};
    c.gravityModifier = 0.3f;
    // The 2,000 burst particles die between 2 s and 4 s, about 1,000 a second if spread evenly, so
    // 1,200 new ones a second can refill the cap.
    c.rateOverTime = 1200.0f;
    c.bursts = {{0.0f, 2000}};
    c.duration = 1.0f;
    c.looping = true;
    c.space = SimulationSpace::World;
    c.startColor.mode = ColorSource::Mode::Palette;
    c.startColor.palette = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    ParticleSystem system(c);
    const glm::quat rotation(1, 0, 0, 0);
    for (int i = 0; i < 60; ++i) system.Advance(1.0f / 60.0f, glm::vec3(0.0f), rotation);
    // Read after 60 warm-up frames, one simulated second, so growth during start-up is not
    // counted.
    const auto before = TestSupport::AllocationCount();
    double alive = 0.0;
    for (auto _ : state) {
        system.Advance(1.0f / 60.0f, glm::vec3(0.0f), rotation);
        alive += static_cast<double>(system.AliveCount());
    }
    state.counters["allocs/frame"] =
        static_cast<double>(TestSupport::AllocationCount() - before) / static_cast<double>(state.iterations());
    state.counters["alive"] = alive / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Simulate2000Particles);

BENCHMARK_MAIN();
