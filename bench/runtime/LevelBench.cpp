// Level 3 with its track repeated along +z, road only or dense with trigger boxes, run through
// the headless host with the hero running and steering: µs per steady frame, the frame that
// loads the scene, allocations per steady frame, and the worst frames of a long run.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "tests/support/AllocationCounter.h"
#include "bench/support/DenseLevel.h"
#include "engine/core/GameObject.h"
#include "hero/HeroSettings.h"

namespace {

constexpr int kTriggersPerRepeat = 20;
// Past the run-up, the turn to steering and the level-start report at 2 s.
constexpr int kWarmUpFrames = 180;
// One full swing of the finger.
constexpr int kCountedFrames = 240;
// Few enough that the hero of the unrepeated level is still on its road at the end.
constexpr int kTimedFrames = 1200;

// What the hero did over some frames; a benchmark whose hero stood still measured nothing.
class HeroWatch {
public:
    explicit HeroWatch(Engine::Runtime& runtime) {
        if (Engine::GameObject* hero = runtime.Find("Hero")) {
            root_ = &hero->GetTransform();
            if (auto* settings = hero->Get<Quib::Hero::HeroSettings>()) slide_ = settings->SlideModel();
        }
    }
    void Sample() {
        if (!slide_) return;
        minSlide_ = std::min(minSlide_, slide_->Position().x);
        maxSlide_ = std::max(maxSlide_, slide_->Position().x);
    }
    float Z() const { return root_ ? root_->Position().z : 0.0f; }
    bool Steered() const { return minSlide_ < -0.1f && maxSlide_ > 0.1f; }

private:
    Engine::Transform* root_ = nullptr;
    Engine::Transform* slide_ = nullptr;
    float minSlide_ = 0.0f;
    float maxSlide_ = 0.0f;
};

void BM_LevelFrame(benchmark::State& state) {
    const auto repeats = static_cast<int>(state.range(0));
    const nlohmann::json scene = Bench::DenseLevel(repeats, state.range(1) ? kTriggersPerRepeat : 0);
    const Bench::LevelFolder folder(scene);
    auto host = folder.StartHost();
    Bench::SteeringFinger finger;
    finger.Step(*host);
    HeroWatch hero(host->GetRuntime());
    for (int i = 1; i < kWarmUpFrames; ++i) {
        finger.Step(*host);
        hero.Sample();
    }
    const auto allocations = TestSupport::AllocationsPerCall(kCountedFrames, [&] {
        finger.Step(*host);
        hero.Sample();
    });
    const float z0 = hero.Z();

    for (auto _ : state) finger.Step(*host);

    if (!hero.Steered() || hero.Z() <= z0) state.SkipWithError("the hero did not run and steer");
    state.counters["objects"] = Bench::DeclaredObjects(scene);
    state.counters["live"] = Bench::LiveObjects(host->GetRuntime());
    state.counters["allocs/frame"] = allocations;
    state.counters["heroZ"] = hero.Z();
}
BENCHMARK(BM_LevelFrame)
    ->ArgNames({"repeats", "dense"})
    ->ArgsProduct({{1, 100, 300}, {0, 1}})
    ->Iterations(kTimedFrames)
    ->Unit(benchmark::kMicrosecond);

// The host's first step, in which the scene comes up: read, built, created, started, stepped.
// The load frame runs no physics step; the first ones come in the frames after it, timed apart.
void BM_LevelLoad(benchmark::State& state) {
    constexpr int kSettleFrames = 5;
    const nlohmann::json scene = Bench::DenseLevel(static_cast<int>(state.range(0)), kTriggersPerRepeat);
    const Bench::LevelFolder folder(scene);
    int live = 0;
    double settleMs = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto host = folder.StartHost();
        state.ResumeTiming();
        host->Step(Bench::kFrameTime);
        state.PauseTiming();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kSettleFrames; ++i) host->Step(Bench::kFrameTime);
        settleMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        live = Bench::LiveObjects(host->GetRuntime());
        host.reset();
        state.ResumeTiming();
    }
    const int objects = Bench::DeclaredObjects(scene);
    state.counters["objects"] = objects;
    state.counters["live"] = live;
    state.counters["next5_ms"] = settleMs / static_cast<double>(state.iterations());
    state.counters["s/object"] =
        benchmark::Counter(objects, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LevelLoad)->ArgName("repeats")->Arg(30)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

// The same level loaded again in a running game (a restart after a loss): its assets and
// templates were read by the first load.
void BM_LevelReload(benchmark::State& state) {
    const nlohmann::json scene = Bench::DenseLevel(static_cast<int>(state.range(0)), kTriggersPerRepeat);
    const Bench::LevelFolder folder(scene);
    auto host = folder.StartHost();
    host->Step(Bench::kFrameTime);
    Engine::Runtime& runtime = host->GetRuntime();
    const int level = runtime.ActiveSceneIndex();
    for (auto _ : state) {
        runtime.LoadScene(level);
        host->Step(Bench::kFrameTime);
    }
    state.counters["objects"] = Bench::DeclaredObjects(scene);
}
BENCHMARK(BM_LevelReload)->ArgName("repeats")->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);

// Every frame after the loading one of a 20,000-frame run, timed one by one.
void BM_LevelWorstFrame(benchmark::State& state) {
    constexpr int kFrames = 20000;
    const nlohmann::json scene = Bench::DenseLevel(static_cast<int>(state.range(0)), kTriggersPerRepeat);
    const Bench::LevelFolder folder(scene);
    std::vector<double> micros(kFrames - 1);
    int worst = 0;
    float heroZ = 0.0f;
    for (auto _ : state) {
        auto host = folder.StartHost();
        Bench::SteeringFinger finger;
        finger.Step(*host);
        HeroWatch hero(host->GetRuntime());
        for (int i = 1; i < kFrames; ++i) {
            const auto start = std::chrono::steady_clock::now();
            finger.Step(*host);
            micros[static_cast<std::size_t>(i - 1)] =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
            hero.Sample();
        }
        worst = static_cast<int>(std::max_element(micros.begin(), micros.end()) - micros.begin()) + 1;
        heroZ = hero.Z();
        if (!hero.Steered()) state.SkipWithError("the hero did not run and steer");
    }
    std::vector<double> sorted = micros;
    std::sort(sorted.begin(), sorted.end());
    const auto rank = [&sorted](double q) {
        return sorted[static_cast<std::size_t>(std::ceil(q * static_cast<double>(sorted.size()))) - 1];
    };
    state.counters["objects"] = Bench::DeclaredObjects(scene);
    state.counters["median_us"] = rank(0.5);
    state.counters["p99.9_us"] = rank(0.999);
    state.counters["max_us"] = sorted.back();
    state.counters["worst_frame"] = worst;
    state.counters["heroZ"] = heroZ;
}
BENCHMARK(BM_LevelWorstFrame)->ArgName("repeats")->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
