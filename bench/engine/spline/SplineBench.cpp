/*
 * Times the rebuilding of a tube mesh along a rising helix, once with a clip that changes every
 * frame and once at full size without a clip. Both benchmarks write into one MeshData that lives
 * across frames, and build it once before they read the allocation count. Growth of the buffers in
 * that first build is therefore not charged to the measured frames.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "tests/support/AllocationCounter.h"
#include "engine/spline/SplineMesh.h"

using namespace Engine::Splines;

// One 64-segment tube regenerated per frame while its clip-to grows and shrinks (a coil).
static void BM_RegenerateSplineMesh64(benchmark::State& state) {
    std::vector<ControlPoint> points;
    // The points are 0.5 rad apart, so the last one stands at 11.5 rad, about 1.8 turns, and at
    // height 1.15.
    for (int i = 0; i < 24; ++i) {
        const float a = 0.5f * static_cast<float>(i);
        points.push_back({{std::cos(a), 0.05f * static_cast<float>(i), std::sin(a)}, {0, 1, 0}, 0.2f});
    }
    const Spline spline(points);
    SplineMesh mesh({SplineMeshShape::Tube, 8, 0.5f, 64, 1.0f});
    mesh.SetMinScale(0, {0.1f, 0.3f, 1.0f});
    Engine::Render::MeshData data;
    mesh.Rebuild(spline, data);  // full size: the capacity for every later clip
    int frame = 0;
    const auto before = TestSupport::AllocationCount();
    for (auto _ : state) {
        // The clip runs from 0.25 at frame 0 to 1.0 at frame 99, then drops back to 0.25 at frame
        // 100.
        mesh.SetClipTo(0.25f + 0.75f * static_cast<float>(frame++ % 100) / 99.0f);
        // Requests the rebuild explicitly, so the next call has work to do in every iteration.
        mesh.MarkDirty();
        mesh.RebuildIfDirty(spline, data);
        benchmark::DoNotOptimize(data.positions.data());
    }
    state.counters["allocs/frame"] =
        static_cast<double>(TestSupport::AllocationCount() - before) / static_cast<double>(state.iterations());
    // A fixed 585, not read from data; change it together with the mesh settings above.
    state.counters["vertices(full)"] = static_cast<double>(65 * 9);
}
BENCHMARK(BM_RegenerateSplineMesh64);

static void BM_FullMesh64(benchmark::State& state) {
    std::vector<ControlPoint> points;
    for (int i = 0; i < 24; ++i) {
        const float a = 0.5f * static_cast<float>(i);
        points.push_back({{std::cos(a), 0.05f * static_cast<float>(i), std::sin(a)}, {0, 1, 0}, 0.2f});
    }
    const Spline spline(points);
    SplineMesh mesh({SplineMeshShape::Tube, 8, 0.5f, 64, 1.0f});
    Engine::Render::MeshData data;
    mesh.Rebuild(spline, data);
    const auto before = TestSupport::AllocationCount();
    for (auto _ : state) {
        mesh.Rebuild(spline, data);
        benchmark::DoNotOptimize(data.positions.data());
    }
    state.counters["allocs/frame"] =
        static_cast<double>(TestSupport::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FullMesh64);

BENCHMARK_MAIN();
