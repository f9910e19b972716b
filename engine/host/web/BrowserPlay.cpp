/*
 * Drives a play session from the browser's main loop, with running_ and paused_ deciding which
 * calls take effect. Start registers the callbacks, RunFrame plays one frame at a time, and Hide
 * and Show pause and resume the loop. A session that reports its end goes to Finish, an exception
 * to Stop, and after either the other calls do nothing until a new Start.
 */
#include "engine/host/web/BrowserPlay.h"

#include <exception>

#include <emscripten.h>
#include <emscripten/html5.h>

#include "engine/log/Log.h"

namespace Engine {

namespace {

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    auto& play = *static_cast<BrowserPlay*>(user);
    if (e->hidden)
        play.Hide();
    else
        play.Show();
    return EM_FALSE;
}

}  // namespace

BrowserPlay::BrowserPlay(const PlayOptions& options, TypeRegistry& types) : session_(options, types) {}

// The loop and the visibility callback both hold a raw pointer to this object, so both are removed
// before it goes.
BrowserPlay::~BrowserPlay() {
    if (running_) emscripten_cancel_main_loop();
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
}

void BrowserPlay::Start() {
    if (running_) return;
    running_ = true;
    emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
    // 0 frames a second: the browser's animation frames set the pace.
    emscripten_set_main_loop_arg(&BrowserPlay::RunFrame, this, 0, EM_FALSE);
}

void BrowserPlay::RunFrame(void* self) {
    auto& play = *static_cast<BrowserPlay*>(self);
    // Exceptions are caught here so that none escapes into the browser's loop.
    try {
        if (!play.session_.Frame()) play.Finish();
    } catch (const std::exception& e) {
        play.Stop(e.what());
    }
}

void BrowserPlay::Hide() {
    if (!running_ || paused_) return;
    paused_ = true;
    emscripten_pause_main_loop();
    Save();
}

void BrowserPlay::Save() {
    if (!running_) return;
    try {
        session_.GetHost().GetStore().Save();
    } catch (const std::exception& e) {
        Log::Error(e.what());  // the writes stay buffered: the next save tries again
    }
}

void BrowserPlay::FastForward(double seconds) {
    if (!running_) return;
    constexpr double kFrame = 1.0 / 60.0;
    try {
        // Rounds up to whole frames: 0.04 seconds gives three steps, at 0, 0.0167 and 0.0333.
        for (double t = 0.0; t < seconds; t += kFrame) session_.GetHost().Step(kFrame);
    } catch (const std::exception& e) {
        Stop(e.what());
    }
    // Restarts the clock so that the real time spent in the loop isn't charged to the next frame.
    session_.RestartClock();
}

void BrowserPlay::Show() {
    if (!running_ || !paused_) return;
    paused_ = false;
    session_.RestartClock();
    emscripten_resume_main_loop();
}

void BrowserPlay::Finish() {
    if (!running_) return;
    // Cleared before the session finishes, so that if that throws, Stop only reports the error and
    // doesn't cancel the loop a second time.
    running_ = false;
    emscripten_cancel_main_loop();
    try {
        session_.Finish();
    } catch (const std::exception& e) {
        Stop(e.what());
    }
}

void BrowserPlay::Stop(const char* error) {
    if (running_) emscripten_cancel_main_loop();
    running_ = false;
    Log::Error(error);
    EM_ASM({ if (Module.onGameError) Module.onGameError(UTF8ToString($0)); }, error);
}

}  // namespace Engine
