/*
 * Registers the play subcommand and runs the game when the parser calls back. Parsed options land
 * in a shared PlayArgs; RunPlayCommand checks them, loads the window back end, translates them
 * into Engine::PlayOptions and calls runPlay. The outcome goes back through the caller's exitCode:
 * 0 for a normal end, 2 for a refused option, a missing display or another standard exception, and
 * 128 plus the signal number after a stop signal.
 */
#include "app/PlayCommand.h"

#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <random>

#include "app/AssetsPath.h"
#include "app/GameTypes.h"
#include "app/RunOptions.h"
#include "engine/core/TypeRegistry.h"
#include "engine/host/StopSignals.h"
#include "engine/host/WindowBackEnd.h"
#include "engine/log/Log.h"

namespace App {

namespace {

struct PlayArgs {
    std::string assets;
    std::string dataDir;
    int scene = 0;
    std::string record;
    bool fullscreen = false;
    std::string size = "540x960";
    std::string trace;
    std::optional<std::uint32_t> seed;
    // For tests: replayed input, a screenshot, a bounded run.
    std::string input;
    std::string screenshot;
    long screenshotFrame = 0;
    std::optional<long> exitAfter;
};

// Every play gets its own particles unless a seed is asked for (or a replayed tape has one).
std::optional<std::uint32_t> PlaySeed(const PlayArgs& a) {
    // With a tape and no --seed the result stays empty, so no random number takes the place of the
    // tape's seed. A given --seed is returned with or without a tape.
    if (a.seed || !a.input.empty()) return a.seed;
    return std::random_device{}();
}

int RunPlayCommand(const PlayArgs& a) {
    try {
        // The options are checked before the back end is loaded, so a bad value is reported even
        // on a machine without a display.
        const glm::ivec2 size = CheckSize(a.size);
        CheckFrame("--screenshot-frame", a.screenshotFrame);
        if (a.exitAfter) {
            CheckFrameCount("--exit-after", *a.exitAfter, 1);
            // Frames count from 0: a run of 10 frames draws 0 to 9, so a screenshot of frame 10 is
            // refused.
            if (!a.screenshot.empty() && a.screenshotFrame >= *a.exitAfter)
                throw std::invalid_argument("--screenshot-frame: frame " + std::to_string(a.screenshotFrame) +
                                            " is never drawn in a run of --exit-after " +
                                            std::to_string(*a.exitAfter) + " frames");
        }
        if (!a.record.empty()) CheckOutputFile("--record", a.record);
        if (!a.screenshot.empty()) CheckOutputFile("--screenshot", a.screenshot);
        const Engine::WindowBackEnd& window = Engine::LoadWindowBackEnd();
        if (!window.displayAvailable()) {
            std::cerr << Engine::NoDisplayMessage("play") << "\n";
            return 2;
        }
        // Has to live until the end of this block: o.stop points at it during runPlay, and
        // Received() is read after that.
        const Engine::StopSignals stop;
        auto& types = GameTypes();
        Engine::PlayOptions o;
        o.host.assetsRoot = FindAssets(a.assets);
        o.host.dataDir = a.dataDir;
        o.host.startScene = a.scene;
        if (!a.input.empty()) o.host.tape = a.input;
        if (!a.trace.empty()) o.host.trace = a.trace;
        o.host.particleSeed = PlaySeed(a);
        if (const auto seed = o.host.particleSeed)
            Engine::Log::Infof("particle seed {} (repeat this play's particles with --seed {})", *seed, *seed);
        o.windowSize = size;
        o.fullscreen = a.fullscreen;
        if (!a.record.empty()) o.record = a.record;
        if (!a.screenshot.empty()) o.screenshot = a.screenshot;
        // The casts to int lose nothing, since the checks above keep both numbers at or below
        // kMaxFrames.
        o.screenshotFrame = static_cast<int>(a.screenshotFrame);
        // -1 when no --exit-after was given; it cannot be mistaken for a real count, which is at
        // least 1.
        o.exitAfterFrames = a.exitAfter ? static_cast<int>(*a.exitAfter) : -1;
        o.stop = &stop;
        const int frames = window.runPlay(o, types);
        if (const int signal = stop.Received()) {
            std::cerr << "skein play: stopped by " << Engine::StopSignalName(signal) << " after " << frames
                      << " frames; progress saved\n";
            // The shell's convention for a run ended by a signal: SIGINT, number 2, gives 130.
            return 128 + signal;
        }
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "skein play: " << e.what() << "\n";
        return 2;
    }
}

}  // namespace

void AddPlayCommand(CLI::App& app, int& exitCode) {
    // Shared ownership keeps the arguments alive after this function returns: the parser writes
    // into them later, and the callback holds a copy of the pointer.
    auto a = std::make_shared<PlayArgs>();
    CLI::App* play = app.add_subcommand("play", "Play the game in a window (mouse button 0 is the touch pointer)");
    play->add_option("--assets", a->assets, "Assets folder (default: the shipped one)");
    play->add_option("--data-dir", a->dataDir, "Folder of the persistent store (default: the user's data folder)");
    play->add_option("--scene", a->scene, "Build index to start from (default 0, the boot scene)");
    play->add_option("--record", a->record, "Record the live input with its frame times to this tape (replay: skein sim --input)");
    play->add_flag("--fullscreen", a->fullscreen, "Start in full screen (F11 or Alt+Enter toggles)");
    play->add_option("--size", a->size, "Window size in pixels, WIDTHxHEIGHT (default 540x960)");
    play->add_option("--trace", a->trace, "Write a JSON-lines trace of messages, log lines and scene loads");
    play->add_option("--seed", a->seed, "Particle seed, 0 to 4294967295, to repeat a play (default: a new one each play, logged)");
    // CLI11 leaves an option with an empty group name out of the help but still parses it.
    play->add_option("--input", a->input, "Input tape replayed on top of the live input")->group("");
    play->add_option("--screenshot", a->screenshot, "Write the window's picture after --screenshot-frame")->group("");
    play->add_option("--screenshot-frame", a->screenshotFrame, "Frame of --screenshot (0-based)")->group("");
    play->add_option("--exit-after", a->exitAfter, "Quit after this many frames (at least 1)")->group("");
    // exitCode is captured by reference, so the caller's variable must still exist when the
    // command line is parsed.
    play->callback([a, &exitCode] { exitCode = RunPlayCommand(*a); });
}

}  // namespace App
