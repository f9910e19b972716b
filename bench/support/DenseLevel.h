#pragma once
// Scenes for the runtime's cost benchmarks, written as JSON into a throw-away copy of the shipped
// assets folder and run through the headless host, as `skein sim` runs them.
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/host/Host.h"
#include "engine/input/InputEvent.h"
#include "tests/support/TempDir.h"

namespace Bench {

constexpr double kFrameTime = 1.0 / 60.0;

// The game's types, registered once per process; the console keeps only warnings, so that runs
// print nothing.
Engine::TypeRegistry& GameTypes();

// Level 3 as shipped with its road segments (and the gaps between them) repeated `repeats` times
// along +z.
// `triggersPerRepeat` trigger boxes (mesh, renderer, box trigger on layer "Default") line each
// repeat, some of them in the hero's path.
nlohmann::json DenseLevel(int repeats, int triggersPerRepeat);

// Objects declared in a scene file, children included (a placed template counts as one).
int DeclaredObjects(const nlohmann::json& scene);
// Objects in the runtime's hierarchy.
int LiveObjects(const Engine::Runtime& runtime);

// The shipped assets with `scene` appended to the build list, and a data folder for the store.
class LevelFolder {
public:
    explicit LevelFolder(const nlohmann::json& scene);

    // A headless host over the game's types, started at the scene (it comes up in the first step).
    std::unique_ptr<Engine::Host> StartHost() const;

private:
    TestSupport::TempDir assets_;
    TestSupport::TempDir data_;
    int sceneIndex_ = 0;
};

// The player's finger: the press at frame 1 that starts the run, held to the end and dragged
// slowly back and forth across the middle of the screen.
class SteeringFinger {
public:
    SteeringFinger();
    // Runs the host's next frame with this frame's input.
    void Step(Engine::Host& host);

private:
    std::vector<Engine::Input::InputEvent> events_;
};

}  // namespace Bench
