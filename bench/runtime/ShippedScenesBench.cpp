// The shipped build list as the game runs it, through the headless host.
// - BM_WinningTape/levelN, BM_DrawnTape/levelN: every level replayed from its winning tape
//   (tests/levels/levelN.win.tape), from the frame after the load to the win: heap calls per frame
//   (every allocation function), the frame's median, mean and worst cost, and, drawn, what
//   building the frame's draw list costs (the render world's Collect, each frame after the step).
//   The levels and tapes are read from the build list, so retuned or added levels are measured as
//   they are.
// - BM_Showcase: the scenes after the levels (the showcase), 20 s untouched: frame median and worst.
// - BM_Load/levelN: making the host and loading the level (its first frame); BM_Load/empty: the
//   same for an empty scene, the fixed cost of every load.
//   runtime_shipped_scenes_bench [--benchmark_filter=level10]
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "app/RunProbe.h"
#include "bench/support/DenseLevel.h"
#include "engine/host/Host.h"
#include "engine/render/DrawList.h"
#include "engine/render/components/RenderWorld.h"
#include "engine/ui/Letterbox.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TempDir.h"

namespace {

using Bench::GameTypes;
using Bench::kFrameTime;

const std::filesystem::path kSource = SKEIN_SOURCE_DIR;
constexpr int kFrameLimit = 70 * 60;

double Micros(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - since).count();
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

Engine::HostOptions Options(const std::filesystem::path& assets, const TestSupport::TempDir& data, int scene) {
    Engine::HostOptions options;
    options.assetsRoot = assets;
    options.dataDir = data.Path();
    options.startScene = scene;
    return options;
}

double Worst(const std::vector<double>& values) {
    return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

void WinningTape(benchmark::State& state, int level, bool drawn) {
    for (auto _ : state) {
        TestSupport::TempDir data;
        Engine::HostOptions options = Options(kSource / "assets", data, level);
        options.tape = kSource / "tests/levels" / ("level" + std::to_string(level) + ".win.tape");
        Engine::Host host(options, GameTypes());
        App::RunProbe probe(host.GetRuntime());
        host.Step(host.FrameTimeFor(kFrameTime));  // the load

        const Engine::Ui::PixelRect box = Engine::Ui::Letterbox({540, 960});
        const Engine::Render::Viewport viewport{box.x, box.y, box.width, box.height};
        Engine::Render::DrawList list;
        auto* world = drawn ? &host.GetRuntime().GetSystem<Engine::Graphics::RenderWorld>() : nullptr;
        if (world) world->Collect(viewport, list);

        std::vector<double> frames, collects;
        frames.reserve(kFrameLimit);
        collects.reserve(kFrameLimit);
        std::uint64_t allocations = 0;
        int allocatingFrames = 0, worstAllocFrame = 0;
        std::uint64_t worstAllocs = 0;
        while (!probe.Ended() && host.FramesRun() < kFrameLimit) {
            const TestSupport::AllocationCounter counter;
            const auto start = std::chrono::steady_clock::now();
            host.Step(host.FrameTimeFor(kFrameTime));
            frames.push_back(Micros(start));
            if (world) {
                const auto collect = std::chrono::steady_clock::now();
                world->Collect(viewport, list);
                collects.push_back(Micros(collect));
            }
            const std::uint64_t count = counter.Count();
            allocations += count;
            if (count > 0) ++allocatingFrames;
            if (count > worstAllocs) {
                worstAllocs = count;
                worstAllocFrame = host.FramesRun();
            }
        }
        if (probe.Result() != App::RunResult::Win) state.SkipWithError("the winning tape did not win");
        const auto n = static_cast<double>(std::max<std::size_t>(frames.size(), 1));
        state.counters["frames"] = static_cast<double>(frames.size());
        state.counters["frame_us"] = Median(frames);
        double total = 0.0;
        for (const double us : frames) total += us;
        state.counters["mean_us"] = total / n;
        state.counters["max_us"] = Worst(frames);
        state.counters["allocs/frame"] = static_cast<double>(allocations) / n;
        state.counters["alloc_frames"] = allocatingFrames;
        state.counters["worst_allocs"] = static_cast<double>(worstAllocs);
        state.counters["worst_frame"] = worstAllocFrame;
        if (drawn) {
            state.counters["collect_us"] = Median(collects);
            state.counters["collect_max_us"] = Worst(collects);
        }
    }
}

void Showcase(benchmark::State& state, int scene) {
    constexpr int kFrames = 20 * 60;
    for (auto _ : state) {
        TestSupport::TempDir data;
        Engine::Host host(Options(kSource / "assets", data, scene), GameTypes());
        host.Step(kFrameTime);  // the load
        std::vector<double> frames;
        frames.reserve(kFrames);
        int worstFrame = 0;
        for (int i = 0; i < kFrames; ++i) {
            const auto start = std::chrono::steady_clock::now();
            host.Step(kFrameTime);
            frames.push_back(Micros(start));
            if (frames.back() >= frames[static_cast<std::size_t>(worstFrame)]) worstFrame = i;
        }
        state.counters["frame_us"] = Median(frames);
        state.counters["max_us"] = Worst(frames);
        state.counters["worst_frame"] = worstFrame + 2;
    }
}

// Making the host and loading the scene (its first frame); `empty`: an empty scene appended to a
// copy of the shipped assets, what every load costs whatever it loads.
void Load(benchmark::State& state, int scene, bool empty) {
    const Bench::LevelFolder emptyScene(nlohmann::json{{"name", "Empty"}, {"objects", nlohmann::json::array()}});
    for (auto _ : state) {
        state.PauseTiming();
        const TestSupport::TempDir data;
        state.ResumeTiming();
        {
            const auto host = empty ? emptyScene.StartHost()
                                    : std::make_unique<Engine::Host>(Options(kSource / "assets", data, scene), GameTypes());
            host->Step(kFrameTime);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}

nlohmann::json BuildList() {
    std::ifstream in(kSource / "assets/build.json");
    return nlohmann::json::parse(in);
}

int Levels(const nlohmann::json& build) {
    return build.value("levels", static_cast<int>(build.at("scenes").size()) - 1);
}

// The levels of the build list that have a winning tape.
std::vector<int> TapedLevels() {
    std::vector<int> taped;
    for (int level = 1; level <= Levels(BuildList()); ++level) {
        if (std::filesystem::exists(kSource / "tests/levels" / ("level" + std::to_string(level) + ".win.tape")))
            taped.push_back(level);
    }
    return taped;
}

}  // namespace

int main(int argc, char** argv) {
    for (const int level : TapedLevels()) {
        for (const bool drawn : {false, true}) {
            const std::string name = std::string(drawn ? "BM_DrawnTape" : "BM_WinningTape") + "/level" + std::to_string(level);
            benchmark::RegisterBenchmark(name.c_str(), WinningTape, level, drawn)
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
        }
    }
    const nlohmann::json build = BuildList();
    for (int scene = Levels(build) + 1; scene < static_cast<int>(build.at("scenes").size()); ++scene) {
        benchmark::RegisterBenchmark(("BM_Showcase/scene" + std::to_string(scene)).c_str(), Showcase, scene)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("BM_Load/empty", Load, 0, true)->Unit(benchmark::kMillisecond);
    for (int level = 1; level <= Levels(build); ++level) {
        benchmark::RegisterBenchmark(("BM_Load/level" + std::to_string(level)).c_str(), Load, level, false)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
