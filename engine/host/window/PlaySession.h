#pragma once
// One play of the game in a window, a frame at a time: the desktop's `skein play` loops over
// Frame(); the browser calls it from its animation frames. A frame pumps the window's events,
// takes the real frame time (clamped to Time::MaximumDeltaTime, or a replayed tape's), runs the
// host's frame with the live input (recording it when asked), draws the scene letterboxed and
// writes the screenshot of its frame. Sound goes to the audio device when one opens. While the
// window's GL context is lost no frame runs; when it comes back the renderer is made anew.
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "engine/host/Host.h"
#include "engine/host/window/LiveInput.h"
#include "engine/host/window/SceneView.h"
#include "engine/host/window/WindowHost.h"
#include "engine/input/Recorder.h"
#include "engine/render/Renderer.h"
#include "engine/window/Window.h"

namespace Engine {

class PlaySession {
public:
    // Opens the window and the renderer, then starts the host on the options' build list.
    // Throws std::runtime_error when the window cannot be created, DataError for bad content.
    PlaySession(const PlayOptions& options, TypeRegistry& types);

    // Runs one frame. False, without running one, when the run is over: the window closed, a stop
    // signal came, or options.exitAfterFrames frames have run.
    bool Frame();

    // The next frame takes the nominal 1/60 s instead of the time since the last one (after a pause).
    void RestartClock() { first_ = true; }

    // A clean end: saves the store and writes the recorded tape. Idempotent for the store.
    void Finish();
    // Writes what was recorded so far (the tape of a run that failed reproduces the failure).
    void SaveRecording();

    Host& GetHost() { return host_; }
    Window& GetWindow() { return window_; }

private:
    // The screen's visible and safe rectangles for the UI, from the window's viewport and insets.
    void SetScreenArea(const Ui::ScreenMapping& mapping);

    PlayOptions options_;
    // Every GL object, made again when a lost context comes back.
    struct Graphics {
        Render::Renderer renderer;
        SceneView scene{renderer};
    };

    Window window_;
    std::unique_ptr<Graphics> graphics_;
    Host host_;
    LiveInput live_;
    std::optional<Input::Recorder> recorder_;
    std::vector<WindowEvent> windowEvents_;
    std::vector<Input::InputEvent> events_;
    std::chrono::steady_clock::time_point last_;
    bool first_ = true;
};

}  // namespace Engine
