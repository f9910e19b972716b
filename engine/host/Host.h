#pragma once
// What every host of the game shares: the store in the data folder, the analytics services, the
// runtime on the shipped build list, scripted input, and a clean shutdown that saves the store.
// The headless host runs frames with a fixed frame time; the window host drives the same object.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/analytics/Services.h"
#include "engine/core/Runtime.h"
#include "engine/host/TraceWriter.h"
#include "engine/input/InputEvent.h"
#include "engine/input/ScriptedSource.h"
#include "engine/store/KeyValueStore.h"

namespace Engine {

struct HostOptions {
    std::filesystem::path assetsRoot;
    std::filesystem::path dataDir;  // empty: the user's data folder
    int startScene = 0;
    std::optional<std::filesystem::path> tape;
    std::optional<std::filesystem::path> trace;
    double frameTime = 1.0 / 60.0;
    std::optional<std::uint32_t> particleSeed;  // empty: the tape's seed, else 0
};

class Host {
public:
    Host(HostOptions options, TypeRegistry& types);
    ~Host();

    Runtime& GetRuntime() { return *runtime_; }
    Store::KeyValueStore& GetStore() { return *store_; }
    Analytics::Services& GetServices() { return *services_; }

    // One frame: this frame's scripted input (plus `liveEvents`), then the runtime's frame.
    // The frame time is the tape's recorded one where it has one.
    void Step(double frameTime, const std::vector<Input::InputEvent>& liveEvents = {});
    double FrameTimeFor(double fallback) const;
    int FramesRun() const { return frames_; }
    std::uint32_t ParticleSeed() const { return particleSeed_; }
    double SimulatedSeconds() const { return seconds_; }

    // Saves the store (a clean end of the program).
    void Shutdown();

private:
    HostOptions options_;
    std::unique_ptr<Store::KeyValueStore> store_;
    std::unique_ptr<Analytics::Services> services_;
    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<TraceWriter> trace_;
    std::unique_ptr<Input::ScriptedSource> tape_;
    std::vector<Input::InputEvent> events_;
    int frames_ = 0;
    double seconds_ = 0.0;
    std::uint32_t particleSeed_ = 0;
    bool shutDown_ = false;
};

}  // namespace Engine
