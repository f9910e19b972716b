/*
 * Builds a run in dependency order and steps it frame by frame. The store comes first, then the
 * services that use it, then the runtime that is given both, and last the optional trace and the
 * start scene. Step feeds taped and live input to the runtime and then counts the frame; those
 * counts also select the next frame's tape events and recorded time.
 */
#include "engine/host/Host.h"

#include "engine/fx/ParticleRun.h"
#include "engine/input/Tape.h"

namespace Engine {

Host::Host(HostOptions options, TypeRegistry& types) : options_(std::move(options)) {
    const auto dataDir = options_.dataDir.empty() ? Store::KeyValueStore::DefaultDataDir() : options_.dataDir;
    store_ = std::make_unique<Store::KeyValueStore>(dataDir);
    // The clock callback can run before the runtime exists, since the services are built first, so
    // it answers 0 until then.
    services_ = std::make_unique<Analytics::Services>(store_.get(), [this] {
        return runtime_ ? runtime_->GetTime().UnscaledSinceStart() : 0.0;
    });
    std::optional<Input::Tape> tape;
    if (options_.tape) tape = Input::Tape::Load(*options_.tape);
    // An explicit option wins over the tape's seed, and 0 is the last resort. It is read here
    // because the tape is moved away on the next line.
    particleSeed_ = options_.particleSeed.value_or(tape && tape->seed ? *tape->seed : 0);
    if (tape) tape_ = std::make_unique<Input::ScriptedSource>(std::move(*tape));
    events_.reserve(64);

    RuntimeConfig config;
    config.assetsRoot = options_.assetsRoot;
    config.store = store_.get();
    config.analytics = services_.get();
    runtime_ = std::make_unique<Runtime>(std::move(config), types);
    // The seed and the trace are both set up before LoadScene below, so the first scene starts
    // with the right bursts and its load can be traced.
    runtime_->State<Fx::ParticleRun>().Restart(particleSeed_);
    if (options_.trace) trace_ = std::make_unique<TraceWriter>(*runtime_, options_.trace->string());
    if (runtime_->SceneCount() == 0) throw DataError("build.json", "/scenes", "the build list has no scenes");
    // Valid indices run from 0 to the count less one: with three scenes, 2 loads and 3 throws.
    if (options_.startScene < 0 || options_.startScene >= runtime_->SceneCount()) {
        throw DataError("build.json", "/scenes",
                        "no scene with build index " + std::to_string(options_.startScene) + " (the build has " +
                            std::to_string(runtime_->SceneCount()) + ")");
    }
    runtime_->LoadScene(options_.startScene);
}

// The trace goes first because its destructor still uses the runtime's bus. The runtime goes next,
// while the store and services it points to are alive.
Host::~Host() {
    trace_.reset();
    runtime_.reset();
}

double Host::FrameTimeFor(double fallback) const {
    if (tape_) {
        if (auto recorded = tape_->FrameTime(frames_)) return *recorded;
    }
    return fallback;
}

void Host::Step(double frameTime, const std::vector<Input::InputEvent>& liveEvents) {
    const int frame = frames_;
    events_.clear();
    // Uses the frame number and seconds from before this step, so the first frame asks for frame 0
    // at time 0. Live events are applied after the taped ones.
    if (tape_) tape_->EventsFor(frame, seconds_, events_);
    Input::InputState& input = runtime_->Input();
    input.BeginFrame();
    for (const auto& e : events_) input.Apply(e);
    for (const auto& e : liveEvents) input.Apply(e);
    services_->Pump();
    runtime_->Frame(frameTime);
    ++frames_;
    seconds_ += frameTime;
}

void Host::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    store_->Save();
}

}  // namespace Engine
