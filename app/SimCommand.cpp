#include "app/SimCommand.h"

#include <cmath>
#include <iostream>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/AssetsPath.h"
#include "app/GameTypes.h"
#include "engine/host/Host.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Log.h"
#include "hero/HeroMover.h"
#include "hero/HeroSettings.h"
#include "stack/HeroStack.h"
#include "kit/bus/MessageExtension.h"
#include "kit/bus/ServiceMessages.h"

namespace App {

namespace {

struct SimOptions {
    std::string assets;
    std::string dataDir;
    int scene = 0;
    std::string tape;
    int frames = -1;
    double seconds = -1;
    double dt = 1.0 / 60.0;
    std::string trace;
    bool quiet = false;
};

// The hero's state for the summary: root position, speed, slide x and thread count (null when
// the scene has no hero).
nlohmann::json HeroSummary(Engine::Runtime& runtime) {
    for (Engine::GameObject* root : runtime.Roots()) {
        auto* mover = root->GetInChildren<Quib::Hero::HeroMover>();
        if (!mover) continue;
        nlohmann::json hero;
        const glm::vec3 p = mover->GetTransform().Position();
        hero["position"] = {p.x, p.y, p.z};
        hero["HeroCurrentSpeed"] = mover->HeroCurrentSpeed();
        if (auto* settings = mover->Get<Quib::Hero::HeroSettings>(); settings && settings->SlideModel()) {
            hero["slideX"] = settings->SlideModel()->Position().x;
        }
        if (auto* stack = mover->GetGameObject().GetInChildren<Quib::Hero::HeroStack>()) {
            hero["CurrentStackCount"] = stack->CurrentStackCount();
        }
        return hero;
    }
    return nullptr;
}

int RunSim(const SimOptions& o) {
    if (o.dt <= 0.0 || o.dt > 1.0) {
        std::cerr << "skein sim: --dt must be a frame time in seconds, above 0 and at most 1\n";
        return 2;
    }
    if (o.quiet) Engine::Log::SetConsole(true, Engine::Log::Level::Warning);
    try {
        auto& types = Engine::TypeRegistry::Global();
        RegisterGameTypes(types);
        Engine::HostOptions options;
        options.assetsRoot = FindAssets(o.assets);
        options.dataDir = o.dataDir;
        options.startScene = o.scene;
        if (!o.tape.empty()) options.tape = o.tape;
        if (!o.trace.empty()) options.trace = o.trace;
        options.frameTime = o.dt;
        Engine::Host host(options, types);

        std::string result = "none";
        auto endGame = Zelmaron::MessageExtension::Receive<Zelmaron::Service::Message::EndGameMessage>().First().Subscribe(
            [&result](const auto& m) { result = m.IsWin() ? "win" : "lose"; });

        long frames = o.frames >= 0 ? o.frames : std::lround((o.seconds >= 0 ? o.seconds : 10.0) / o.dt);
        for (long i = 0; i < frames; ++i) host.Step(host.FrameTimeFor(o.dt));
        host.Shutdown();

        nlohmann::json summary = {{"frames", host.FramesRun()},
                                  {"seconds", host.SimulatedSeconds()},
                                  {"scene", host.GetRuntime().ActiveSceneIndex()},
                                  {"sceneName", host.GetRuntime().ActiveSceneName()},
                                  {"result", result}};
        if (auto hero = HeroSummary(host.GetRuntime()); !hero.is_null()) summary["hero"] = std::move(hero);
        std::cout << summary.dump() << std::endl;
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "skein sim: " << e.what() << "\n";
        return 2;
    }
}

}  // namespace

void AddSimCommand(CLI::App& app, int& exitCode) {
    auto options = std::make_shared<SimOptions>();
    CLI::App* sim = app.add_subcommand("sim", "Run the game without a window: fixed frame time, scripted input");
    sim->add_option("--assets", options->assets, "Assets folder (default: the shipped one)");
    sim->add_option("--data-dir", options->dataDir, "Folder of the persistent store (default: the user's data folder)");
    sim->add_option("--scene", options->scene, "Build index to start from (default 0, the boot scene)");
    sim->add_option("--input", options->tape, "Input tape to replay");
    auto* frames = sim->add_option("--frames", options->frames, "Number of frames to run");
    sim->add_option("--seconds", options->seconds, "Simulated seconds to run (default 10)")->excludes(frames);
    sim->add_option("--dt", options->dt, "Frame time in seconds (default 1/60)");
    sim->add_option("--trace", options->trace, "Write a JSON-lines trace of messages, log lines and scene loads");
    sim->add_flag("--quiet", options->quiet, "Only warnings and errors on the console");
    sim->callback([options, &exitCode] { exitCode = RunSim(*options); });
}

}  // namespace App
