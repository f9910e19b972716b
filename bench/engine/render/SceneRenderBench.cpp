// Frame CPU time of drawing a scene: N boxes in 20 materials plus 200 world text labels, as
// components in a runtime. Collect = the render world's drawables into a DrawList, prepared by the
// SceneRenderer into a FrameDesc; Draw = Collect + Renderer::Render + glFinish, offscreen at 540 x 960.
// Run under xvfb-run -a where there is no display. Writes scene_bench.png once.
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/render/components/Camera.h"
#include "engine/render/components/GraphicsComponents.h"
#include "engine/render/components/RenderWorld.h"
#include "engine/render/components/Material.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/TextLabel.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Letterbox.h"
#include "engine/window/Window.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace Engine;

// Holds the window, renderer and offscreen target that both benchmarks share; the scenes
// themselves are built anew for each run.
struct Fixture {
    std::unique_ptr<Window> window;
    std::unique_ptr<Render::Renderer> renderer;
    std::unique_ptr<Render::RenderTarget> target;

    static Fixture& Get() {
        static Fixture f;  // one GL context for the whole run
        return f;
    }

private:
    Fixture() {
        // Leaves all three pointers null. The benchmarks test `renderer` to find this out and skip
        // themselves.
        if (!Window::DisplayAvailable()) return;
        window = std::make_unique<Window>(WindowDesc{.width = 64, .height = 64, .vsync = false, .hidden = true});
        renderer = std::make_unique<Render::Renderer>();
        target = std::make_unique<Render::RenderTarget>(glm::ivec2(540, 960), 4);
    }
};

// A runtime holding `boxes` boxes in 20 materials and 200 labels in front of a camera.
std::unique_ptr<TestSupport::TestWorld> MakeScene(int boxes) {
    // Component types are registered before the world that uses them is made. Google Benchmark may
    // call a benchmark function several times while it picks an iteration count, so all of this
    // can run more than once.
    auto& types = TypeRegistry::Global();
    Graphics::RegisterComponents(types);
    auto world = std::make_unique<TestSupport::TestWorld>();
    for (int m = 0; m < 20; ++m) {
        // Gives each material its own colour: m = 10 has h = 0.5 and colour (0.7, 0.65, 0.7). The
        // files must be written before the Load calls below ask for them.
        const float h = static_cast<float>(m) / 20.0f;
        world->Assets().Write("materials/m" + std::to_string(m) + ".json",
                              "{\"type\": \"Material\", \"color\": [" + std::to_string(0.4f + 0.6f * h) + ", " +
                                  std::to_string(0.9f - 0.5f * h) + ", " + std::to_string(0.5f + 0.4f * (1 - h)) + ", 1]}");
    }
    Runtime& rt = world->Runtime();
    auto& camera = rt.CreateObject("Camera");
    camera.Add<Graphics::Camera>();
    camera.GetTransform().SetPosition({0, 14, -16});
    // The scene lies towards +Z from a camera at z = -16, and a turn of +35 degrees about X tilts
    // that direction downwards.
    camera.GetTransform().SetRotation(glm::angleAxis(glm::radians(35.0f), glm::vec3(1, 0, 0)));
    for (int i = 0; i < boxes; ++i) {
        auto& go = rt.CreateObject("Box");
        // Rows of 50, centred on x = 0: box 75 is column 25 of row 1, at x = 0.35 and z = 0.9. The
        // integer division picks the row, and 2,000 boxes fill 40 rows.
        go.GetTransform().SetPosition({(i % 50 - 24.5f) * 0.7f, 0.25f, (i / 50) * 0.9f});
        go.GetTransform().SetLocalScale(glm::vec3(0.45f));
        go.Add<Graphics::MeshFilter>();
        // The index modulo 20 repeats the same 20 paths, so boxes 0, 20 and 40 ask for the same
        // material file.
        go.Add<Graphics::MeshRenderer>().SetMaterial(
            rt.Assets().Load<Graphics::Material>("materials/m" + std::to_string(i % 20) + ".json"));
    }
    // The label count is fixed, so runs with different box counts differ only in their boxes. Ten
    // rows of 20 reach z = 31.5, over the area that 2,000 boxes cover.
    for (int i = 0; i < 200; ++i) {
        auto& go = rt.CreateObject("Label");
        go.GetTransform().SetPosition({(i % 20 - 9.5f) * 1.6f, 1.2f, (i / 20) * 3.5f});
        go.Add<Graphics::TextLabel>().SetText("+" + std::to_string(i));
    }
    return world;
}

Render::Viewport Viewport() {
    const Ui::PixelRect box = Ui::Letterbox({540, 960});
    return {box.x, box.y, box.width, box.height};
}

// Takes the scene counts from the SceneRenderer and the draw counts from the Renderer, both for
// the latest frame, so call it after a draw.
void Report(benchmark::State& state, const Render::SceneRenderer& scene, const Render::Renderer& renderer) {
    state.counters["instances"] = scene.Stats().meshes;
    state.counters["labels"] = scene.Stats().labels;
    state.counters["drawCalls"] = renderer.LastStats().drawCalls;
    state.counters["meshDraws"] = renderer.LastStats().meshDraws;
}

void BM_SceneCollect(benchmark::State& state) {
    Fixture& f = Fixture::Get();
    if (!f.renderer) {
        state.SkipWithError("no display (run under xvfb-run -a)");
        return;
    }
    // Built before the timed loop, so creating objects and loading materials is not measured.
    auto world = MakeScene(static_cast<int>(state.range(0)));
    Render::SceneRenderer scene(*f.renderer);
    Render::DrawList list;
    auto& renderWorld = world->Runtime().GetSystem<Graphics::RenderWorld>();
    const Render::Viewport vp = Viewport();
    // Returns the mesh count to give DoNotOptimize a result to hold on to. `list` and `scene` live
    // outside the lambda, so iterations work on the same objects.
    auto collect = [&] {
        renderWorld.Collect(vp, list);
        return scene.Prepare(list).meshes.size();
    };
    // One untimed pass takes the first-use costs out of the loop.
    collect();
    for (auto _ : state) benchmark::DoNotOptimize(collect());
    // Renderer statistics are left out because nothing is rendered here.
    state.counters["instances"] = scene.Stats().meshes;
}

void BM_SceneDraw(benchmark::State& state) {
    Fixture& f = Fixture::Get();
    if (!f.renderer) {
        state.SkipWithError("no display (run under xvfb-run -a)");
        return;
    }
    auto world = MakeScene(static_cast<int>(state.range(0)));
    Render::SceneRenderer scene(*f.renderer);
    Render::DrawList list;
    auto& renderWorld = world->Runtime().GetSystem<Graphics::RenderWorld>();
    const Render::Viewport vp = Viewport();
    auto draw = [&] {
        renderWorld.Collect(vp, list);
        scene.Draw(list, vp, {540, 960});
    };
    // Sends drawing to the 540 x 960 target instead of the hidden 64 x 64 window.
    f.target->Bind();
    draw();
    f.renderer->Finish();
    // Static because this function runs for both box counts and possibly several times for each;
    // only the first run with 2,000 boxes writes the picture.
    static bool written = false;
    if (!written && state.range(0) == 2000) {
        Render::WritePng(std::filesystem::path(SKEIN_BENCH_OUTPUT_DIR) / "scene_bench.png", f.target->Read());
        // Bound again after the read, so the timed frames are sure to draw into the target.
        f.target->Bind();
        written = true;
    }
    for (auto _ : state) {
        draw();
        // Inside the timed loop, so each iteration includes the time GL needs to complete the
        // frame, not just the time to submit it.
        f.renderer->Finish();
    }
    Report(state, scene, *f.renderer);
}

// The two box counts show how the cost grows with the scene, against the same 200 labels.
BENCHMARK(BM_SceneCollect)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SceneDraw)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
