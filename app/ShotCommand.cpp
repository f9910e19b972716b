/*
 * Defines the shot subcommand: parsed option values land in one shared struct, are checked, and
 * are copied into the window back end's shot options for a single rendering call. Size and frame
 * numbers are checked before the back end is loaded, and the display before the data folder is set
 * up. The caller learns the outcome through the exit code: 0 for success, 2 for an error or a
 * missing display, 128 plus the signal number for a stopped run.
 */
#include "app/ShotCommand.h"

#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>

#include "app/AssetsPath.h"
#include "app/GameTypes.h"
#include "app/PreviewDataDir.h"
#include "app/RunOptions.h"
#include "engine/host/StopSignals.h"
#include "engine/host/WindowBackEnd.h"
#include "engine/core/TypeRegistry.h"

namespace App {

namespace {

struct ShotArgs {
    std::string assets;
    std::string dataDir;
    int scene = 0;
    std::string input;
    std::vector<long> frames;
    std::string out;
    std::string size = "540x960";
    // Empty means no --seed was given, which a plain number could not tell apart from a seed of 0.
    std::optional<std::uint32_t> seed;
    std::string sight;
};

int RunShotCommand(const ShotArgs& a) {
    try {
        const glm::ivec2 size = CheckSize(a.size);
        for (long f : a.frames) CheckFrame("--frames", f);
        const Engine::WindowBackEnd& window = Engine::LoadWindowBackEnd();
        if (!window.displayAvailable()) {
            std::cerr << Engine::NoDisplayMessage("shot") << "\n";
            return 2;
        }
        const Engine::StopSignals stop;  // first: a stop signal from here on leaves no temporary store
        auto& types = GameTypes();
        // Locals are destroyed in reverse order, so this goes before stop does, and it outlives
        // the rendering call that uses its path.
        const PreviewDataDir dataDir(a.dataDir);
        Engine::ShotOptions o;
        o.host.assetsRoot = FindAssets(a.assets);
        o.host.dataDir = dataDir.Path();
        o.host.startScene = a.scene;
        if (!a.input.empty()) o.host.tape = a.input;
        o.host.particleSeed = a.seed;
        o.size = size;
        o.frames.assign(a.frames.begin(), a.frames.end());
        o.outDir = a.out;
        o.sightOf = a.sight;
        o.stop = &stop;
        const auto written = window.runShots(o, types);
        for (const auto& file : written) std::cout << "wrote " << file.string() << "\n";
        // Tested after the list of files, so a stopped run still names the pictures it finished.
        // SIGINT is signal 2 and gives exit code 130.
        if (const int signal = stop.Received()) {
            std::cerr << "skein shot: stopped by " << Engine::StopSignalName(signal) << "; " << written.size()
                      << " picture(s) written\n";
            return 128 + signal;
        }
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "skein shot: " << e.what() << "\n";
        return 2;
    }
}

}  // namespace

void AddShotCommand(CLI::App& app, int& exitCode) {
    // The parser fills these fields after this function has returned, so they live on the heap and
    // the callback's copy of the pointer keeps them alive.
    auto a = std::make_shared<ShotArgs>();
    CLI::App* shot = app.add_subcommand("shot", "Render frames of a simulated run (fixed 1/60 s frames) to PNG files");
    shot->add_option("--assets", a->assets, "Assets folder (default: the shipped one)");
    shot->add_option("--data-dir", a->dataDir, kPreviewDataDirHelp);
    shot->add_option("--scene", a->scene, "Build index to start from (default 0, the boot scene)");
    shot->add_option("--input", a->input, "Input tape to replay");
    shot->add_option("--frames", a->frames, "Frames to render, 0-based, e.g. 0,60,120")->delimiter(',')->required();
    shot->add_option("--out", a->out, "Folder for the pictures (DIR/frame_0060.png)")->required();
    shot->add_option("--size", a->size, "Picture size in pixels, WIDTHxHEIGHT (default 540x960)");
    shot->add_option("--seed", a->seed, kSeedHelp);
    shot->add_option("--sight", a->sight,
                     "Also write DIR/frame_NNNN.json: the screen box of the object of this name and how many pixels of "
                     "it the picture shows");
    // exitCode is held by reference and must outlive the parse.
    shot->callback([a, &exitCode] { exitCode = RunShotCommand(*a); });
}

}  // namespace App
