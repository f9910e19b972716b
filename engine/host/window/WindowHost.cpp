/*
 * Drives the two ways of running a game with a window: live play and pictures of chosen frames.
 * RunPlay hands the work to a PlaySession and makes sure a recording survives a failure. RunShots
 * steps its own host through one continuous run, draws only the wanted frames into an offscreen
 * target, and can add a sight report beside each picture.
 */
#include "engine/host/window/WindowHost.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "engine/host/window/ObjectSight.h"
#include "engine/host/window/PlaySession.h"
#include "engine/host/window/SceneView.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/ui/components/Screen.h"
#include "engine/window/Window.h"

namespace Engine {

namespace {

// A null pointer means that nothing can ask for a stop.
bool StopRequested(const StopSignals* stop) { return stop && stop->Received(); }

}  // namespace

int RunPlay(const PlayOptions& options, TypeRegistry& types) {
    PlaySession session(options, types);
    try {
        while (session.Frame()) {
        }
    } catch (...) {
        // Keep what was recorded up to the failure: it reproduces the problem.
        session.SaveRecording();
        throw;
    }
    session.Finish();
    return session.GetHost().FramesRun();
}

std::vector<std::filesystem::path> RunShots(const ShotOptions& options, TypeRegistry& types) {
    std::vector<int> frames = options.frames;
    std::sort(frames.begin(), frames.end());
    // Needed by the loop below, which walks the list once as the frame number rises: {30, 5, 5}
    // becomes {5, 30}. A second 5 would never be matched after frame 5, and the loop would run on.
    frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
    if (frames.empty()) throw std::invalid_argument("--frames: no frames to render");
    // The list is sorted, so checking the first entry covers the rest.
    if (frames.front() < 0) throw std::invalid_argument("--frames: frame numbers start at 0");
    std::filesystem::create_directories(options.outDir);

    // Hidden and tiny because it only supplies the GL context; the pictures take their size from
    // the target. It must precede the renderer and target.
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
        // Frames that are not wanted are stepped too, since each state builds on the one before.
        host.Step(host.FrameTimeFor(options.host.frameTime));
        if (frame != frames[next]) continue;
        ++next;
        target.Bind();
        scene.Draw(host.GetRuntime(), viewport, options.size);
        char name[32];
        std::snprintf(name, sizeof name, "frame_%04d.png", frame);
        written.push_back(options.outDir / name);
        // Read before MeasureSight, which draws over the target.
        const Render::Image picture = target.Read();
        Render::WritePng(written.back(), picture);
        if (!options.sightOf.empty()) {
            const ObjectSight sight = MeasureSight(host.GetRuntime(), options.sightOf, scene, target, viewport, picture);
            std::filesystem::path json = written.back();
            json.replace_extension(".json");
            std::ofstream out(json);
            out << sight.Json(frame, options.size);
            // A file that failed to open also fails here, so one test covers opening and writing.
            if (!out.flush()) throw std::runtime_error("cannot write " + json.string());
            written.push_back(json);
        }
    }
    Render::RenderTarget::BindDefault();
    host.Shutdown();
    return written;
}

}  // namespace Engine
