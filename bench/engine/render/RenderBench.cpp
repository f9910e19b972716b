// CPU cost of Renderer::Render() for a crowded frame, and draw calls against object count.
// Needs a display: xvfb-run -a ./engine_render_bench
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/window/Window.h"

namespace {

using namespace Engine;
using namespace Engine::Render;

constexpr glm::ivec2 kSize{540, 960};

// Members are destroyed in reverse order, so the target and renderer go before the window whose GL
// context they use.
struct Context {
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<RenderTarget> target;
    std::vector<MaterialId> materials;
};

// Built on the first call and shared by every benchmark and the final picture. It opens a window,
// so main checks for a display before anything can call it.
Context& Gl() {
    static Context c = [] {
        Context ctx;
        ctx.window = std::make_unique<Window>(WindowDesc{.width = 64, .height = 64, .vsync = false, .hidden = true});
        ctx.renderer = std::make_unique<Renderer>();
        ctx.target = std::make_unique<RenderTarget>(kSize, 4);
        for (int i = 0; i < 20; ++i) {
            // Turns a hue from 0 to 0.95 into a full-strength colour, then mixes in 30% white. For
            // i = 0 the hue is 0, rgb is (1, 0, 0) and the material becomes (1, 0.3, 0.3).
            const float h = static_cast<float>(i) / 20.0f;
            const glm::vec3 rgb = glm::clamp(glm::abs(glm::fract(glm::vec3(h) + glm::vec3(0, 2, 1) / 3.0f) * 6.0f - 3.0f) - 1.0f,
                                             0.0f, 1.0f);
            ctx.materials.push_back(ctx.renderer->CreateMaterial({.color = glm::vec4(glm::mix(glm::vec3(1), rgb, 0.7f), 1)}));
        }
        return ctx;
    }();
    return c;
}

struct Scene {
    std::vector<MeshInstance> boxes;
    std::vector<std::string> texts;
    std::vector<WorldText> labels;
    FrameDesc frame;
};

// `boxes` boxes on a grid receding from the camera, `materials` colours, `labels` labels above boxes.
void BuildScene(Scene& s, int boxes, int materials, int labels) {
    Context& gl = Gl();
    // Clears a reused scene first, since everything below appends.
    s = {};
    const MeshId box = gl.renderer->BuiltinMesh(Primitive::Box);
    const int columns = 40;
    for (int i = 0; i < boxes; ++i) {
        // Rows of 40, each 1.5 further from the camera: box 45 is column 5 of row 1, at x = -15
        // and z = -1.5. With 20,000 boxes the last row is at z = -748.5, beyond the far plane of
        // 400.
        const glm::vec3 p(static_cast<float>(i % columns) - columns / 2.0f, 0.4f, -static_cast<float>(i / columns) * 1.5f);
        // `materials` must be from 1 to 20, the number of materials Gl() creates. Neighbouring
        // boxes take different materials, so equal ones are not adjacent in the list unless there
        // is only one.
        s.boxes.push_back({box, gl.materials[static_cast<std::size_t>(i % materials)],
                           glm::scale(glm::translate(glm::mat4(1.0f), p), glm::vec3(0.8f))});
    }
    s.texts.reserve(static_cast<std::size_t>(labels));
    // The prefix repeats every 3 and the digit every 9, so there are just nine different texts
    // however many labels are asked for.
    for (int i = 0; i < labels; ++i) s.texts.push_back((i % 3 == 0 ? "x" : i % 3 == 1 ? "+" : "\xC3\xB7") + std::to_string(i % 9 + 1));
    // Starts only after `texts` is complete, so no later push can move a string that a label has
    // taken.
    for (int i = 0; i < labels; ++i) {
        // Spreads the labels evenly over the boxes: 200 labels on 2,000 boxes take boxes 0, 10, 20
        // and so on. Column 3 of the model matrix is the box centre, which its scale does not
        // change.
        const glm::vec3 p = glm::vec3(s.boxes[static_cast<std::size_t>(i * boxes / labels)].model[3]) + glm::vec3(0, 1.1f, 0);
        s.labels.push_back({.text = s.texts[static_cast<std::size_t>(i)], .model = glm::translate(glm::mat4(1.0f), p),
                            .size = 0.9f, .color = glm::vec4(1), .outlineColor = {0.2f, 0.1f, 0.4f, 1}, .outline = 0.08f});
    }
    s.frame.camera = {.position = {0, 18, 16}, .rotation = glm::angleAxis(glm::radians(-38.0f), glm::vec3(1, 0, 0)), .farZ = 400};
    s.frame.light = {.direction = {-0.35f, -1.0f, -0.6f}, .intensity = 0.38f, .ambient = glm::vec3(0.68f, 0.67f, 0.76f)};
    s.frame.sky = {.top = {0.29f, 0.65f, 1.0f}, .bottom = {1.0f, 0.87f, 0.92f}, .fogStart = 40, .fogEnd = 160};
    // Set last, once both vectors have their final contents.
    s.frame.meshes = s.boxes;
    s.frame.labels = s.labels;
}

void RunFrames(benchmark::State& state, Scene& scene) {
    Context& gl = Gl();
    gl.target->Bind();
    for (int i = 0; i < 3; ++i) gl.renderer->Render(scene.frame, {0, 0, kSize.x, kSize.y}, kSize);  // warm up
    // Drains the warm-up work so that the first timed frame does not wait for it.
    gl.renderer->Finish();
    for (auto _ : state) {
        gl.renderer->Render(scene.frame, {0, 0, kSize.x, kSize.y}, kSize);
        state.PauseTiming();
        // Finishing each frame also stops queued work from piling up and stalling a later timed
        // Render.
        gl.renderer->Finish();  // GPU (software) time is not part of the CPU figure
        state.ResumeTiming();
    }
    // These figures describe the last frame only, which stands for all of them because the scene
    // does not change.
    const FrameStats st = gl.renderer->LastStats();
    state.counters["drawCalls"] = st.drawCalls;
    state.counters["meshDraws"] = st.meshDraws;
    state.counters["instances"] = st.instances;
    state.counters["glyphs"] = st.glyphs;
}

void BM_Render2000Boxes20Materials200Labels(benchmark::State& state) {
    Scene scene;
    BuildScene(scene, 2000, 20, 200);
    RunFrames(state, scene);
}
BENCHMARK(BM_Render2000Boxes20Materials200Labels)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// One mesh/material pair: the mesh draw count stays 1 whatever the number of boxes.
void BM_RenderBoxesOnePair(benchmark::State& state) {
    // With no labels, the index division by `labels` in BuildScene is never reached.
    Scene scene;
    BuildScene(scene, static_cast<int>(state.range(0)), 1, 0);
    RunFrames(state, scene);
}
BENCHMARK(BM_RenderBoxesOnePair)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

// Written out in place of BENCHMARK_MAIN so that the display check comes before the first GL call,
// and the picture and teardown come after the last benchmark.
int main(int argc, char** argv) {
    if (!Window::DisplayAvailable()) {
        std::fprintf(stderr, "engine_render_bench: no display (run it under xvfb-run -a)\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    {  // A picture of the measured frame.
        // Uses the same arguments as the 2,000 box benchmark and is drawn after the runs, so it
        // adds nothing to the timings.
        Scene scene;
        BuildScene(scene, 2000, 20, 200);
        Context& gl = Gl();
        gl.target->Bind();
        gl.renderer->Render(scene.frame, {0, 0, kSize.x, kSize.y}, kSize);
        const std::filesystem::path shot = std::filesystem::path(SKEIN_BENCH_OUTPUT_DIR) / "render_bench.png";
        WritePng(shot, gl.target->Read());
        std::printf("screenshot: %s\n", shot.c_str());
    }
    benchmark::Shutdown();
    Context& gl = Gl();
    // Released here rather than at static destruction. The window goes last because the target and
    // renderer need its GL context while they are freed.
    gl.target.reset();
    gl.renderer.reset();
    gl.window.reset();
    return 0;
}
