/*
 * Runs the game for a set number of frames without a window and prints a JSON summary. RunSim
 * checks the options, builds the host, steps it until the count is reached or a stop signal
 * arrives, shuts it down and then reports. The summary goes to standard output; timing, stop
 * notices and errors go to standard error. Exit codes are 0 for a full run, 2 for an error and 128
 * plus the signal number for a stop.
 */
#include "app/SimCommand.h"

#include <chrono>
#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>

#include "app/AssetsPath.h"
#include "app/GameTypes.h"
#include "app/PreviewDataDir.h"
#include "app/RunOptions.h"
#include "app/RunSummary.h"
#include "engine/host/Host.h"
#include "engine/core/TypeRegistry.h"
#include "engine/host/StopSignals.h"
#include "engine/log/Log.h"

namespace App {

namespace {

struct SimOptions {
    std::string assets;
    std::string dataDir;
    int scene = 0;
    std::string tape;
    // Frames and seconds are both optional so that FramesToRun can tell an absent value from 0.
    // The parser refuses the two together.
    std::optional<long> frames;
    std::optional<double> seconds;
    double dt = 1.0 / 60.0;
    std::optional<std::uint32_t> seed;
    std::string trace;
    bool quiet = false;
    std::optional<long> timeFrom;
};

int RunSim(const SimOptions& o) {
    // Set before any other work, so messages from start-up are already filtered.
    if (o.quiet) Engine::Log::SetConsole(true, Engine::Log::Level::Warning);
    try {
        const long frames = FramesToRun(o.frames, o.seconds, o.dt);
        if (o.timeFrom) CheckFrame("--time-from", *o.timeFrom);
        const Engine::StopSignals stop;  // first: a stop signal from here on leaves no temporary store
        auto& types = GameTypes();
        const PreviewDataDir dataDir(o.dataDir);
        Engine::HostOptions options;
        options.assetsRoot = FindAssets(o.assets);
        options.dataDir = dataDir.Path();
        options.startScene = o.scene;
        if (!o.tape.empty()) options.tape = o.tape;
        if (!o.trace.empty()) options.trace = o.trace;
        options.frameTime = o.dt;
        options.particleSeed = o.seed;
        Engine::Host host(options, types);
        // Takes the host, so it is declared after it and destroyed before it.
        RunSummary summary(host);

        std::chrono::steady_clock::time_point timed;
        // The signal is polled between frames, so a frame that has begun is finished first. A
        // count of 0 takes no step but still prints a summary.
        for (long i = 0; i < frames && !stop.Received(); ++i) {
            // The clock starts before this frame's step, so the frame itself is timed: 100 frames
            // with --time-from 60 report 40 frames, 60 to 99.
            if (o.timeFrom && i == *o.timeFrom) timed = std::chrono::steady_clock::now();
            host.Step(host.FrameTimeFor(o.dt));
        }
        // The start time is set only if the loop reached that frame. With --time-from 100 and 100
        // frames it never was, so nothing is printed.
        if (o.timeFrom && *o.timeFrom < host.FramesRun()) {
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - timed).count();
            std::cerr << "time: " << host.FramesRun() - *o.timeFrom << " frames from frame " << *o.timeFrom << " in " << ms
                      << " ms\n";
        }
        // Comes after the time is taken, so shutting down is not part of the measurement.
        host.Shutdown();

        std::cout << summary.Of().dump() << std::endl;
        if (const int signal = stop.Received()) {
            std::cerr << "skein sim: stopped by " << Engine::StopSignalName(signal) << " after " << host.FramesRun()
                      << " frames\n";
            return 128 + signal;
        }
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "skein sim: " << e.what() << "\n";
        return 2;
    }
}

}  // namespace

void AddSimCommand(CLI::App& app, int& exitCode) {
    // Shared with the callback, because parsing writes to these fields after this function has
    // returned.
    auto options = std::make_shared<SimOptions>();
    CLI::App* sim = app.add_subcommand("sim", "Run the game without a window: fixed frame time, scripted input");
    sim->add_option("--assets", options->assets, "Assets folder (default: the shipped one)");
    sim->add_option("--data-dir", options->dataDir, kPreviewDataDirHelp);
    sim->add_option("--scene", options->scene, "Build index to start from (default 0, the boot scene)");
    sim->add_option("--input", options->tape, "Input tape to replay");
    auto* frames = sim->add_option("--frames", options->frames, "Number of frames to run (0 to 10000000)");
    sim->add_option("--seconds", options->seconds, "Simulated seconds to run (default 10, at most 86400)")->excludes(frames);
    sim->add_option("--dt", options->dt, "Frame time in seconds (default 1/60, 0.0001 to 1)");
    sim->add_option("--seed", options->seed, kSeedHelp);
    sim->add_option("--trace", options->trace, "Write a JSON-lines trace of messages, log lines and scene loads");
    sim->add_flag("--quiet", options->quiet, "Only warnings and errors on the console");
    sim->add_option("--time-from", options->timeFrom,
                    "Print on stderr the wall-clock time the frames from this one on took (benchmarks)");
    sim->callback([options, &exitCode] { exitCode = RunSim(*options); });
}

}  // namespace App
