/*
 * Measures the per-frame cost of TweenSystem::Advance in two situations: many tweens running side
 * by side, and a chain in which finishing one tween starts another. Each benchmark first advances
 * ten frames, then takes the allocation count and reports the increase divided by the timed
 * iterations. The setters write into locals captured by reference, which stay in place for the
 * whole run.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "tests/support/AllocationCounter.h"
#include "engine/tween/TweenSystem.h"

using namespace Engine::Tweens;

// 1,000 looping tweens (floats, vec3s, rotations) advanced once per frame.
static void BM_Advance1000Tweens(benchmark::State& state) {
    TweenSystem system(1024);
    std::vector<float> floats(1000, 0.0f);
    std::vector<glm::vec3> vectors(1000);
    std::vector<glm::quat> rotations(1000);
    for (int i = 0; i < 1000; ++i) {
        TweenOptions o;
        // Durations run from 0.5 to 1.499, so the tweens do not all reach the end of a loop in the
        // same frame.
        o.duration = 0.5f + 0.001f * static_cast<float>(i);
        o.loops = -1;
        o.loopType = i % 2 ? LoopType::Yoyo : LoopType::Restart;
        o.ease = static_cast<Ease>(i % kEaseCount);
        o.alive = [] { return true; };
        // Splits the tweens into 334 floats, 333 vectors and 333 rotations. Number 5, for example,
        // is a rotation with a Yoyo loop and a duration of 0.505.
        switch (i % 3) {
            case 0: system.StartFloat(0.0f, 1.0f, std::move(o), [&floats, i](float v) { floats[static_cast<std::size_t>(i)] = v; }); break;
            case 1:
                system.StartVec3(glm::vec3(0.0f), glm::vec3(1.0f), std::move(o),
                                 [&vectors, i](const glm::vec3& v) { vectors[static_cast<std::size_t>(i)] = v; });
                break;
            default:
                system.StartQuat(glm::quat(1, 0, 0, 0), glm::angleAxis(1.0f, glm::vec3(0, 1, 0)), std::move(o),
                                 [&rotations, i](const glm::quat& q) { rotations[static_cast<std::size_t>(i)] = q; });
        }
    }
    for (int i = 0; i < 10; ++i) system.Advance(1.0f / 60.0f);  // warm-up
    const auto before = TestSupport::AllocationCount();
    for (auto _ : state) {
        system.Advance(1.0f / 60.0f);
        benchmark::DoNotOptimize(floats.data());
    }
    state.counters["allocs/frame"] =
        static_cast<double>(TestSupport::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Advance1000Tweens);

// A coil queue: every frame one segment completes and starts the next from its callback.
static void BM_ChainedSegments(benchmark::State& state) {
    TweenSystem system(64);
    float clip = 0.0f;
    // Declared empty first, so that the lambda assigned below can capture it by reference and call
    // itself.
    std::function<void()> next;
    next = [&] {
        TweenOptions o;
        o.duration = 0.0f;
        // Holds a reference to next, not a copy, so starting a segment does not duplicate the
        // whole std::function.
        o.onComplete = [&next] { next(); };
        system.StartFloat(0.0f, 1.0f, std::move(o), [&clip](float v) { clip = v; });
    };
    // Starts the first segment by hand; the later ones are started from onComplete.
    next();
    for (int i = 0; i < 10; ++i) system.Advance(1.0f / 60.0f);
    const auto before = TestSupport::AllocationCount();
    for (auto _ : state) {
        system.Advance(1.0f / 60.0f);
        benchmark::DoNotOptimize(clip);
    }
    state.counters["allocs/frame"] =
        static_cast<double>(TestSupport::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ChainedSegments);

BENCHMARK_MAIN();
