// Drawing the densest level: level 3's track repeated 100 times with trigger boxes, the hero
// running and steering through the headless host, drawn offscreen at 540 x 960 with 4x
// multisampling. Build = the render world's Collect and the SceneRenderer's Prepare (the CPU
// work of a frame); Draw = Build + Renderer::Render + glFinish. Run under xvfb-run -a where there
// is no display. Writes dense_level.png once.
#include <filesystem>
#include <memory>

#include <benchmark/benchmark.h>

#include "bench/support/DenseLevel.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/components/RenderWorld.h"
#include "engine/ui/Letterbox.h"
#include "engine/window/Window.h"

namespace {

using namespace Engine;

constexpr int kRepeats = 100;
constexpr int kTriggersPerRepeat = 20;
// Past the run-up and the turn to steering: the hero is running with a coil.
constexpr int kWarmUpFrames = 240;

struct Fixture {
    std::unique_ptr<Window> window;
    std::unique_ptr<Render::Renderer> renderer;
    std::unique_ptr<Render::RenderTarget> target;
    std::unique_ptr<Bench::LevelFolder> folder;
    std::unique_ptr<Host> host;

    static Fixture& Get() {
        static Fixture f;  // one GL context and one run for the whole benchmark
        return f;
    }

private:
    Fixture() {
        if (!Window::DisplayAvailable()) return;
        window = std::make_unique<Window>(WindowDesc{.width = 64, .height = 64, .vsync = false, .hidden = true});
        renderer = std::make_unique<Render::Renderer>();
        target = std::make_unique<Render::RenderTarget>(glm::ivec2(540, 960), 4);
        folder = std::make_unique<Bench::LevelFolder>(Bench::DenseLevel(kRepeats, kTriggersPerRepeat));
        host = folder->StartHost();
        Bench::SteeringFinger finger;
        for (int i = 0; i < kWarmUpFrames; ++i) finger.Step(*host);
    }
};

Render::Viewport Viewport() {
    const Ui::PixelRect box = Ui::Letterbox({540, 960});
    return {box.x, box.y, box.width, box.height};
}

// The fixture, or null (the benchmark skipped) without a display.
Fixture* Ready(benchmark::State& state) {
    Fixture& f = Fixture::Get();
    if (f.renderer) return &f;
    state.SkipWithError("no display (run under xvfb-run -a)");
    return nullptr;
}

void BM_DenseLevelBuild(benchmark::State& state) {
    Fixture* ready = Ready(state);
    if (!ready) return;
    Fixture& f = *ready;
    Render::SceneRenderer scene(*f.renderer);
    Render::DrawList list;
    auto& world = f.host->GetRuntime().GetSystem<Graphics::RenderWorld>();
    const Render::Viewport vp = Viewport();
    auto build = [&] {
        world.Collect(vp, list);
        return scene.Prepare(list).meshes.size();
    };
    build();
    for (auto _ : state) benchmark::DoNotOptimize(build());
    state.counters["registered"] = static_cast<double>(world.DrawableCount());
    state.counters["instances"] = scene.Stats().meshes;
}
BENCHMARK(BM_DenseLevelBuild)->Unit(benchmark::kMicrosecond);

void BM_DenseLevelDraw(benchmark::State& state) {
    Fixture* ready = Ready(state);
    if (!ready) return;
    Fixture& f = *ready;
    Render::SceneRenderer scene(*f.renderer);
    Render::DrawList list;
    auto& world = f.host->GetRuntime().GetSystem<Graphics::RenderWorld>();
    const Render::Viewport vp = Viewport();
    auto draw = [&] {
        world.Collect(vp, list);
        scene.Draw(list, vp, {540, 960});
        f.renderer->Finish();
    };
    f.target->Bind();
    draw();
    static bool written = false;
    if (!written) {
        Render::WritePng(std::filesystem::path(SKEIN_BENCH_OUTPUT_DIR) / "dense_level.png", f.target->Read());
        f.target->Bind();
        written = true;
    }
    for (auto _ : state) draw();
    const Render::FrameStats stats = f.renderer->LastStats();
    state.counters["instances"] = stats.instances;
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["meshDraws"] = stats.meshDraws;
    state.counters["shadowDraws"] = stats.shadowDraws;
}
BENCHMARK(BM_DenseLevelDraw)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
