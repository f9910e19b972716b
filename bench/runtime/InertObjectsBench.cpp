// What existing costs when it does not act: a scene of 50 ticking components beside 0 or 10,000
// inert objects (empty, with a mesh filter and no renderer, or with a component without any
// per-frame hook), run through the headless host. The difference per inert object is what the
// frame loop spends on objects that have nothing to do.
#include <cstdint>
#include <string>

#include <benchmark/benchmark.h>

#include "tests/support/AllocationCounter.h"
#include "bench/support/DenseLevel.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace {

constexpr int kTickers = 50;
constexpr int kWarmUpFrames = 10;
constexpr int kCountedFrames = 240;

class BenchTicker final : public Engine::Component {
public:
    BenchTicker() { TickOn(Engine::Tick::Update); }
    static inline std::int64_t updates = 0;

protected:
    void OnUpdate() override { ++updates; }
};

class BenchInert final : public Engine::Component {};

void RegisterBenchTypes() {
    auto& types = Engine::TypeRegistry::Global();
    if (!types.Contains("BenchTicker")) types.Component<BenchTicker>("BenchTicker");
    if (!types.Contains("BenchInert")) types.Component<BenchInert>("BenchInert");
}

enum class Inert { Empty, MeshFilter, PlainComponent };

nlohmann::json InertScene(int inertObjects, Inert kind) {
    nlohmann::json objects = nlohmann::json::array();
    for (int i = 0; i < kTickers; ++i) {
        objects.push_back({{"name", "Ticker " + std::to_string(i)}, {"components", {{{"type", "BenchTicker"}}}}});
    }
    nlohmann::json components = nlohmann::json::array();
    if (kind == Inert::MeshFilter) components.push_back({{"type", "MeshFilter"}, {"mesh", "Box"}});
    if (kind == Inert::PlainComponent) components.push_back({{"type", "BenchInert"}});
    for (int i = 0; i < inertObjects; ++i) {
        objects.push_back({{"name", "Inert " + std::to_string(i)}, {"components", components}});
    }
    return {{"name", "Inert objects"}, {"objects", objects}};
}

void BM_InertObjects(benchmark::State& state, Inert kind) {
    RegisterBenchTypes();
    const Bench::LevelFolder folder(InertScene(static_cast<int>(state.range(0)), kind));
    auto host = folder.StartHost();
    for (int i = 0; i < kWarmUpFrames; ++i) host->Step(Bench::kFrameTime);
    const auto allocations = TestSupport::AllocationsPerCall(kCountedFrames, [&] { host->Step(Bench::kFrameTime); });
    const std::int64_t before = BenchTicker::updates;

    for (auto _ : state) host->Step(Bench::kFrameTime);

    if (BenchTicker::updates - before != kTickers * static_cast<std::int64_t>(state.iterations())) {
        state.SkipWithError("a ticking component missed an update");
    }
    state.counters["live"] = Bench::LiveObjects(host->GetRuntime());
    state.counters["allocs/frame"] = allocations;
}
BENCHMARK_CAPTURE(BM_InertObjects, empty, Inert::Empty)->ArgName("inert")->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_InertObjects, mesh_filter, Inert::MeshFilter)->ArgName("inert")->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_InertObjects, plain_component, Inert::PlainComponent)
    ->ArgName("inert")
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
