// The runtime core at steady state: pending frame-driven waits advanced in one frame, and one
// frame of a scene of 1,000 updating components that each also hold a per-frame stream
// subscription. Counters report heap allocations per Advance / per frame (expected 0).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "tests/support/AllocationCounter.h"
#include "engine/async/Scheduler.h"
#include "engine/async/Task.h"
#include "engine/async/Wait.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "tests/support/TestWorld.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

Engine::Async::Task LongWait(std::int64_t* resumed) {
    co_await Engine::Async::Delay(1e9);  // never finishes during the run
    ++*resumed;
}

// (a) 10,000 routines each suspended on a long Delay; one Advance per iteration.
void BM_SchedulerAdvance10000Waits(benchmark::State& state) {
    constexpr int kWaits = 10000;
    Engine::Async::Scheduler scheduler;
    Engine::Async::Scheduler* previous = Engine::Async::Scheduler::Current();
    Engine::Async::Scheduler::SetCurrent(&scheduler);
    std::int64_t resumed = 0;
    for (int i = 0; i < kWaits; ++i) LongWait(&resumed);
    for (int i = 0; i < 10; ++i) scheduler.Advance(kFrame);  // warm-up
    const double allocations = TestSupport::AllocationsPerCall(1000, [&] { scheduler.Advance(kFrame); });
    for (auto _ : state) {
        scheduler.Advance(kFrame);
        benchmark::DoNotOptimize(resumed);
    }
    state.counters["allocs/advance"] = allocations;
    state.counters["pending"] = static_cast<double>(scheduler.PendingCount());
    state.counters["resumed"] = static_cast<double>(resumed);
    state.counters["s/wait"] =
        benchmark::Counter(kWaits, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Engine::Async::Scheduler::SetCurrent(previous);
}
BENCHMARK(BM_SchedulerAdvance10000Waits);

// Trivial per-frame work in both the update hook and a per-frame stream subscription.
class BenchSpinner final : public Engine::Component {
public:
    BenchSpinner() { TickOn(Engine::Tick::Update); }
    std::int64_t updates = 0;
    std::int64_t ticks = 0;

protected:
    void OnCreate() override {
        Disposables().Add(EveryUpdate().Subscribe([this](const Engine::Rx::Unit&) { ++ticks; }));
    }
    void OnUpdate() override { ++updates; }
};

void RegisterBenchTypes() {
    auto& types = Engine::TypeRegistry::Global();
    if (!types.Contains("BenchSpinner")) types.Component<BenchSpinner>("BenchSpinner");
}

// (b, c) One Runtime::Frame of 100 groups × 10 objects, one BenchSpinner on each of the 1,000.
void BM_RuntimeFrame1000Components(benchmark::State& state) {
    constexpr int kGroups = 100;
    constexpr int kPerGroup = 10;
    RegisterBenchTypes();
    TestSupport::TestWorld world;
    Engine::Runtime& runtime = world.Runtime();
    std::vector<BenchSpinner*> spinners;
    for (int g = 0; g < kGroups; ++g) {
        Engine::GameObject& group = runtime.CreateObject("Group" + std::to_string(g));
        for (int i = 0; i < kPerGroup; ++i) {
            Engine::GameObject& object = runtime.CreateObject("Spinner" + std::to_string(i), &group.GetTransform());
            spinners.push_back(&object.Add<BenchSpinner>());
        }
    }
    world.Frames(10);  // starts, first updates, any first-frame growth
    const double allocations = TestSupport::AllocationsPerCall(1000, [&] {
        runtime.Input().BeginFrame();
        runtime.Frame(kFrame);
    });
    const std::int64_t ticksBefore = spinners.front()->ticks;
    for (auto _ : state) {
        runtime.Input().BeginFrame();
        runtime.Frame(kFrame);
    }
    state.counters["allocs/frame"] = allocations;
    state.counters["s/component"] = benchmark::Counter(kGroups * kPerGroup, benchmark::Counter::kIsIterationInvariantRate |
                                                                                benchmark::Counter::kInvert);
    // Both paths must have run once per frame on every component.
    const bool delivered = spinners.front()->ticks - ticksBefore == static_cast<std::int64_t>(state.iterations()) &&
                           spinners.back()->updates == spinners.front()->updates;
    if (!delivered) state.SkipWithError("a component missed its update or its per-frame stream");
}
BENCHMARK(BM_RuntimeFrame1000Components);

}  // namespace

BENCHMARK_MAIN();
