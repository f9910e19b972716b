/*
 * Runs the game in a window one frame at a time: events are pumped and converted, a frame time is
 * chosen, the host is stepped, and the scene is drawn and presented. The recorder is given the
 * same time and events as the host, which is what lets its tape repeat the run. A lost GL context
 * suspends stepping and drawing until it returns. The caller loops on Frame() until it gives
 * false, then calls Finish(), or SaveRecording() if a frame threw.
 */
#include "engine/host/window/PlaySession.h"

#include <algorithm>

#include "engine/audio/components/SoundSystem.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/components/Screen.h"

namespace Engine {

namespace {

WindowDesc DescOf(const PlayOptions& options) {
    WindowDesc desc;
    desc.width = options.windowSize.x;
    desc.height = options.windowSize.y;
    desc.fullscreen = options.fullscreen;
    return desc;
}

}  // namespace

// The members are built in their declared order: the window comes before the renderer because GL
// objects need its context, and is destroyed after it.
PlaySession::PlaySession(const PlayOptions& options, TypeRegistry& types)
    : options_(options),
      window_(DescOf(options_)),
      graphics_(std::make_unique<Graphics>()),
      host_(options_.host, types),
      live_(LogicalWindowSize(options_.host.tape, window_.Size())) {
    host_.GetRuntime().GetSystem<Ui::Screen>().SetWindowSize(live_.LogicalSize());
    host_.GetRuntime().GetSystem<Audio::SoundSystem>().UseMixer(Audio::OpenDeviceMixer());
    if (options_.record) {
        recorder_.emplace();
        recorder_->SetSize(live_.LogicalSize());
        recorder_->SetSeed(host_.ParticleSeed());
    }
    windowEvents_.reserve(64);
    events_.reserve(64);
}

bool PlaySession::Frame() {
    if (window_.QuitRequested() || (options_.stop && options_.stop->Received())) return false;
    if (options_.exitAfterFrames >= 0 && host_.FramesRun() >= options_.exitAfterFrames) return false;
    windowEvents_.clear();
    events_.clear();
    window_.PumpEvents(windowEvents_);
    // Pumping can itself bring the close request, so it is tested again before a frame is spent on
    // it.
    if (window_.QuitRequested()) return false;
    if (window_.TakeContextRestored()) {
        // The old objects go first: deleted after the new ones were made, their GL names could
        // match and destroy objects of the new context.
        graphics_.reset();
        graphics_ = std::make_unique<Graphics>();
        Log::Info("window: the GL context is back; the renderer was made again");
    }
    if (window_.ContextLost()) {
        // Also makes the first frame after the loss take 1/60 s rather than the whole time away.
        first_ = true;  // the game holds still while nothing can be seen
        return true;
    }
    const auto now = std::chrono::steady_clock::now();
    double dt = first_ ? 1.0 / 60.0 : std::chrono::duration<double>(now - last_).count();
    first_ = false;
    last_ = now;
    // After a 10 s stall the game moves on by MaximumDeltaTime at most.
    dt = std::clamp(dt, 0.0, static_cast<double>(Time::MaximumDeltaTime));
    dt = host_.FrameTimeFor(dt);  // a replayed tape's recorded frame time

    const Ui::ScreenMapping mapping(window_.Viewport(), Ui::kReferenceSize, window_.PixelScale());
    live_.Convert(windowEvents_, mapping, events_);
    // The frame that reports the focus gone advances no time: the game pauses before anything
    // moves (a page shown again delivers its hide's loss in its first frame).
    for (const Input::InputEvent& e : events_)
        if (e.kind == Input::InputEvent::Kind::FocusLost) dt = 0.0;
    SetScreenArea(mapping);
    // Recorded before the step, so if the step throws, the tape already holds the frame that
    // caused it.
    if (recorder_) recorder_->Record(host_.FramesRun(), dt, events_);
    // Taken before the step, so the screenshot is matched against the 0-based index of the frame
    // just run.
    const int frame = host_.FramesRun();
    host_.Step(dt, events_);

    const glm::ivec2 drawable = window_.DrawableSize();
    const Ui::PixelRect viewport = window_.Viewport();
    Render::RenderTarget::BindDefault();
    if (!viewport.Empty()) graphics_->scene.Draw(host_.GetRuntime(), viewport, drawable);
    // Read before the swap, since the back buffer's contents are undefined afterwards.
    if (options_.screenshot && frame == options_.screenshotFrame && !viewport.Empty()) {
        Render::WritePng(*options_.screenshot, graphics_->renderer.ReadPixels({viewport.x, viewport.y, viewport.width, viewport.height}));
        Log::Infof("screenshot of frame {} written to {}", frame, options_.screenshot->string());
    }
    window_.SwapBuffers();
    return true;
}

void PlaySession::SetScreenArea(const Ui::ScreenMapping& mapping) {
    const Ui::Rect visible = mapping.VisibleRect();
    Ui::Rect safe = visible;
    if (mapping.Scale() > 0.0f) {
        // Window pixels to reference units: top, right, bottom, left.
        const glm::vec4 insets = window_.SafeInsets() * window_.PixelScale().x / mapping.Scale();
        // The rectangle's minimum is its lower left, so left and bottom move it, while the size
        // loses both sides of each axis. An inset of 100 with pixel scale 2 and mapping scale 4
        // takes 50 units. The size stops at 0 when the insets exceed it.
        safe.min += glm::vec2(insets.w, insets.z);
        safe.size = glm::max(glm::vec2(0.0f), safe.size - glm::vec2(insets.y + insets.w, insets.x + insets.z));
    }
    host_.GetRuntime().GetSystem<Ui::Screen>().SetArea(visible, safe);
}

void PlaySession::SaveRecording() {
    // The recorder exists only when options_.record is set, so the dereference holds.
    if (recorder_) recorder_->Save(*options_.record);
}

void PlaySession::Finish() {
    const Audio::SoundSystem& sounds = host_.GetRuntime().GetSystem<Audio::SoundSystem>();
    Log::Infof("audio: {} effects played on the {} mixer", sounds.EffectsPlayed(), sounds.MixerName());
    host_.Shutdown();
    if (recorder_) {
        recorder_->Save(*options_.record);
        Log::Infof("input of {} frames recorded to {}", host_.FramesRun(), options_.record->string());
    }
}

}  // namespace Engine
