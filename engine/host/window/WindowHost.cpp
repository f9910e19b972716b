#include "engine/host/window/WindowHost.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>

#include "engine/core/Time.h"
#include "engine/host/window/LiveInput.h"
#include "engine/input/Recorder.h"
#include "engine/input/Tape.h"
#include "engine/log/Log.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/components/RenderWorld.h"
#include "engine/ui/components/Screen.h"
#include "engine/window/Window.h"

namespace Engine {

namespace {

// Draws a runtime's scene: what its render world collects, through the scene renderer.
class SceneView {
public:
    explicit SceneView(Render::Renderer& renderer) : scene_(renderer) {}

    void Draw(Runtime& runtime, Ui::PixelRect viewport, glm::ivec2 framebufferSize) {
        const Render::Viewport v{viewport.x, viewport.y, viewport.width, viewport.height};
        runtime.GetSystem<Graphics::RenderWorld>().Collect(v, list_);
        scene_.Draw(list_, v, framebufferSize);
    }

private:
    Render::SceneRenderer scene_;
    Render::DrawList list_;
};

}  // namespace

std::string NoDisplayMessage(std::string_view command) {
    return "skein " + std::string(command) +
           ": no display to open a window on (DISPLAY / WAYLAND_DISPLAY unset or not answering); run it under a "
           "virtual display with `xvfb-run -a skein " +
           std::string(command) + " ...`" + (command == "shot" ? ", or without any display with `skein sim`" : ", or without a window with `skein sim` (pictures: `skein shot`)");
}

std::optional<glm::ivec2> ParseWindowSize(std::string_view text) {
    const auto x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    int w = 0, h = 0;
    const auto a = text.substr(0, x), b = text.substr(x + 1);
    const auto ra = std::from_chars(a.data(), a.data() + a.size(), w);
    const auto rb = std::from_chars(b.data(), b.data() + b.size(), h);
    if (a.empty() || b.empty() || ra.ec != std::errc() || rb.ec != std::errc() || ra.ptr != a.data() + a.size() ||
        rb.ptr != b.data() + b.size())
        return std::nullopt;
    if (w < 1 || h < 1 || w > 8192 || h > 8192) return std::nullopt;
    return glm::ivec2(w, h);
}

glm::ivec2 LogicalWindowSize(const std::optional<std::filesystem::path>& tape, glm::ivec2 fallback) {
    if (tape) {
        const Input::Tape t = Input::Tape::Load(*tape);
        if (t.size && t.size->x > 0 && t.size->y > 0) return *t.size;
    }
    return fallback;
}

namespace {

bool StopRequested(const StopSignals* stop) { return stop && stop->Received(); }

}  // namespace

int RunPlay(const PlayOptions& options, TypeRegistry& types) {
    WindowDesc desc;
    desc.width = options.windowSize.x;
    desc.height = options.windowSize.y;
    desc.fullscreen = options.fullscreen;
    Window window(desc);
    Render::Renderer renderer;
    SceneView scene(renderer);
    Host host(options.host, types);

    const glm::ivec2 logicalSize = LogicalWindowSize(options.host.tape, window.Size());
    host.GetRuntime().GetSystem<Ui::Screen>().SetWindowSize(logicalSize);
    LiveInput live(logicalSize);
    std::optional<Input::Recorder> recorder;
    if (options.record) {
        recorder.emplace();
        recorder->SetSize(logicalSize);
        recorder->SetSeed(host.ParticleSeed());
    }

    std::vector<WindowEvent> windowEvents;
    std::vector<Input::InputEvent> events;
    windowEvents.reserve(64);
    events.reserve(64);
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    bool first = true;
    try {
        while (!window.QuitRequested() && !StopRequested(options.stop)) {
            windowEvents.clear();
            events.clear();
            window.PumpEvents(windowEvents);
            if (window.QuitRequested()) break;
            const auto now = Clock::now();
            double dt = first ? 1.0 / 60.0 : std::chrono::duration<double>(now - last).count();
            first = false;
            last = now;
            dt = std::clamp(dt, 0.0, static_cast<double>(Time::MaximumDeltaTime));
            dt = host.FrameTimeFor(dt);  // a replayed tape's recorded frame time

            const Ui::ScreenMapping mapping = Ui::ScreenMapping::ForFramebuffer(window.DrawableSize(), window.PixelScale());
            live.Convert(windowEvents, mapping, events);
            if (recorder) recorder->Record(host.FramesRun(), dt, events);
            const int frame = host.FramesRun();
            host.Step(dt, events);

            const glm::ivec2 drawable = window.DrawableSize();
            const Ui::PixelRect viewport = window.Viewport();
            Render::RenderTarget::BindDefault();
            if (!viewport.Empty()) scene.Draw(host.GetRuntime(), viewport, drawable);
            if (options.screenshot && frame == options.screenshotFrame && !viewport.Empty()) {
                Render::WritePng(*options.screenshot, renderer.ReadPixels({viewport.x, viewport.y, viewport.width, viewport.height}));
                Log::Infof("screenshot of frame {} written to {}", frame, options.screenshot->string());
            }
            window.SwapBuffers();
            if (options.exitAfterFrames >= 0 && host.FramesRun() >= options.exitAfterFrames) break;
        }
    } catch (...) {
        // Keep what was recorded up to the failure: it reproduces the problem.
        if (recorder) recorder->Save(*options.record);
        throw;
    }
    host.Shutdown();
    if (recorder) {
        recorder->Save(*options.record);
        Log::Infof("input of {} frames recorded to {}", host.FramesRun(), options.record->string());
    }
    return host.FramesRun();
}

std::vector<std::filesystem::path> RunShots(const ShotOptions& options, TypeRegistry& types) {
    std::vector<int> frames = options.frames;
    std::sort(frames.begin(), frames.end());
    frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
    if (frames.empty()) throw std::invalid_argument("--frames: no frames to render");
    if (frames.front() < 0) throw std::invalid_argument("--frames: frame numbers start at 0");
    std::filesystem::create_directories(options.outDir);

    Window window({.width = 64, .height = 64, .vsync = false, .hidden = true, .msaaSamples = 0});
    Render::Renderer renderer;
    SceneView scene(renderer);
    Render::RenderTarget target(options.size, 4);
    Host host(options.host, types);
    host.GetRuntime().GetSystem<Ui::Screen>().SetWindowSize(LogicalWindowSize(options.host.tape, Ui::kDefaultWindowSize));

    const Ui::PixelRect viewport = Ui::Letterbox(options.size);
    std::vector<std::filesystem::path> written;
    std::size_t next = 0;
    for (int frame = 0; next < frames.size() && !StopRequested(options.stop); ++frame) {
        host.Step(host.FrameTimeFor(options.host.frameTime));
        if (frame != frames[next]) continue;
        ++next;
        target.Bind();
        scene.Draw(host.GetRuntime(), viewport, options.size);
        char name[32];
        std::snprintf(name, sizeof name, "frame_%04d.png", frame);
        written.push_back(options.outDir / name);
        Render::WritePng(written.back(), target.Read());
    }
    Render::RenderTarget::BindDefault();
    host.Shutdown();
    return written;
}

}  // namespace Engine
