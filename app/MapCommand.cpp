/*
 * Adds the map subcommand, which loads a level in a headless-style run of the host, collects its
 * map and writes the picture as a PNG. With a tape, the host then steps on while a recorder
 * follows the hero, and that path is drawn over the map. A JSON summary of the layout goes to
 * standard output once the picture is in place, while errors go to standard error. The parsed
 * options pass to RunMap through the subcommand's callback, and its return value becomes the exit
 * code.
 */
#include "app/MapCommand.h"

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/AssetsPath.h"
#include "app/GameTypes.h"
#include "app/HeroPath.h"
#include "app/LevelMap.h"
#include "app/MapPicture.h"
#include "app/PreviewDataDir.h"
#include "app/RunOptions.h"
#include "engine/core/TypeRegistry.h"
#include "engine/host/Host.h"
#include "engine/host/StopSignals.h"
#include "engine/log/Log.h"
#include "engine/render/FontAtlas.h"

namespace App {

namespace {

constexpr double kDt = 1.0 / 60.0;
constexpr double kMaxRunSeconds = 180.0;  // a tape's run is followed at most this long

struct MapOptions {
    std::string assets;
    int scene = 1;
    std::string out;
    std::string tape;
    std::optional<std::uint32_t> seed;
    bool verbose = false;
};

// Writes next to the target and renames, so a failed write leaves no half picture.
void WriteAtomically(const std::filesystem::path& out, const Engine::Render::Image& image) {
    // The partial file sits in the target's own folder, so the rename stays on one file system and
    // replaces the target in a single step.
    std::filesystem::path partial = out;
    partial += ".partial";
    try {
        Engine::Render::WritePng(partial, image);
        std::filesystem::rename(partial, out);
    } catch (...) {
        // A failed removal is swallowed so that the caller gets the first error, the one that
        // stopped the write.
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        throw;
    }
}

// Returns 0 when the picture is written, 2 after an exception, and 128 plus the signal's number
// when stopped, as shells do: 130 for signal 2.
int RunMap(const MapOptions& o) {
    if (!o.verbose) Engine::Log::SetConsole(true, Engine::Log::Level::Error);
    try {
        CheckOutputFile("--out", o.out);
        const Engine::Render::FontAtlas font = Engine::Render::FontAtlas::LoadSystemFont();
        const Engine::StopSignals stop;  // first: a stop signal from here on leaves no temporary store
        auto& types = GameTypes();
        // Declared after the stop signals and before the host, so it is destroyed after the host
        // and before the signal handling ends.
        const PreviewDataDir dataDir("");
        Engine::HostOptions options;
        options.assetsRoot = FindAssets(o.assets);
        options.dataDir = dataDir.Path();
        options.startScene = o.scene;
        if (!o.tape.empty()) options.tape = o.tape;
        options.particleSeed = o.seed;
        Engine::Host host(options, types);
        host.Step(host.FrameTimeFor(kDt));  // loads the level; its gates are labelled in its first frame
        // Collected before the tape is followed, so the map comes from the level's first frame and
        // not from what the run leaves of it.
        const LevelMap map = CollectLevelMap(host.GetRuntime());
        const MapLayout layout = LayOutMap(map);

        std::optional<HeroPathRecorder> recorder;
        if (!o.tape.empty()) {
            const auto frames = static_cast<std::size_t>(kMaxRunSeconds / kDt);
            recorder.emplace(host.GetRuntime(), frames);
            // Ends at the recorder's word, on a stop signal, or after about 10800 frames, which is
            // 180 seconds at 60 steps a second.
            for (std::size_t i = 0; i < frames && !recorder->Done() && !stop.Received(); ++i) {
                host.Step(host.FrameTimeFor(kDt));
                recorder->Record();
            }
        }
        // Shut down on the stopped way out too. The host object itself stays alive, as the title
        // below still reads its runtime.
        host.Shutdown();
        if (const int signal = stop.Received()) {
            std::cerr << "skein map: stopped by " << Engine::StopSignalName(signal) << "; no picture written\n";
            return 128 + signal;
        }

        // Points into the recorder, which has to live until the picture and the summary are done;
        // null without a tape.
        const HeroPath* path = recorder ? &recorder->Path() : nullptr;
        const std::string& file = host.GetRuntime().Build().scenes[static_cast<std::size_t>(o.scene)];
        const std::string title = fmt::format("{} (scene {}, {})", host.GetRuntime().ActiveSceneName(), o.scene, file);
        WriteAtomically(o.out, DrawMap(map, layout, path, title, font));

        // The layout's numbers let a reader of the summary turn a pixel of the picture back into
        // world x and z, as MapLayout::ToPixel does the other way.
        nlohmann::json summary = {{"out", o.out},
                                  {"width", layout.width},
                                  {"height", layout.height},
                                  {"columns", layout.columns},
                                  {"columnLength", layout.columnLength},
                                  {"overlap", MapLayout::kOverlap},
                                  {"zStart", layout.zStart},
                                  {"xMin", layout.xMin},
                                  {"xMax", layout.xMax},
                                  {"firstColumn", {layout.firstColumn.x, layout.firstColumn.y}},
                                  {"columnStride", layout.columnStride},
                                  {"pixelsPerX", MapLayout::kPixelsPerX},
                                  {"pixelsPerZ", MapLayout::kPixelsPerZ}};
        if (path) summary["path"] = {{"result", path->result}, {"frames", path->points.size()}};
        std::cout << summary.dump() << std::endl;
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "skein map: " << e.what() << "\n";
        return 2;
    }
}

}  // namespace

void AddMapCommand(CLI::App& app, int& exitCode) {
    // Shared because the callback runs at parse time, after this function has returned; its copy
    // of the pointer keeps the options alive. The exit code is held by reference and must outlive
    // the app's parsing.
    auto options = std::make_shared<MapOptions>();
    CLI::App* map = app.add_subcommand("map", "Draw a top-down picture of a level (with the hero's path of a tape) to a PNG");
    map->add_option("--assets", options->assets, "Assets folder (default: the shipped one)");
    map->add_option("--scene", options->scene, "Build index of the level (default 1)")->check(CLI::Range(1, 1000));
    map->add_option("--out", options->out, "PNG file to write")->required();
    map->add_option("--input", options->tape, "Input tape whose run is drawn over the level");
    map->add_option("--seed", options->seed, kSeedHelp);
    map->add_flag("--verbose", options->verbose, "Log the game's lines of the run");
    map->callback([options, &exitCode] { exitCode = RunMap(*options); });
}

}  // namespace App
