#include "app/PlayCommand.h"

#include <iostream>
#include <memory>

#include "app/AssetsPath.h"
#include "app/GameTypes.h"
#include "engine/host/WindowHost.h"
#include "engine/core/TypeRegistry.h"
#include "engine/window/Window.h"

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
    // For tests: replayed input, a screenshot, a bounded run.
    std::string input;
    std::string screenshot;
    int screenshotFrame = 0;
    int exitAfter = -1;
};

int RunPlayCommand(const PlayArgs& a) {
    const auto size = Engine::ParseWindowSize(a.size);
    if (!size) {
        std::cerr << "skein play: --size: expected WIDTHxHEIGHT like 540x960 (1..8192 each), got '" << a.size << "'\n";
        return 2;
    }
    if (!Engine::Window::DisplayAvailable()) {
        std::cerr << Engine::NoDisplayMessage("play") << "\n";
        return 2;
    }
    try {
        auto& types = Engine::TypeRegistry::Global();
        RegisterGameTypes(types);
        Engine::PlayOptions o;
        o.host.assetsRoot = FindAssets(a.assets);
        o.host.dataDir = a.dataDir;
        o.host.startScene = a.scene;
        if (!a.input.empty()) o.host.tape = a.input;
        if (!a.trace.empty()) o.host.trace = a.trace;
        o.windowSize = *size;
        o.fullscreen = a.fullscreen;
        if (!a.record.empty()) o.record = a.record;
        if (!a.screenshot.empty()) o.screenshot = a.screenshot;
        o.screenshotFrame = a.screenshotFrame;
        o.exitAfterFrames = a.exitAfter;
        Engine::RunPlay(o, types);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "skein play: " << e.what() << "\n";
        return 2;
    }
}

}  // namespace

void AddPlayCommand(CLI::App& app, int& exitCode) {
    auto a = std::make_shared<PlayArgs>();
    CLI::App* play = app.add_subcommand("play", "Play the game in a window (mouse button 0 is the touch pointer)");
    play->add_option("--assets", a->assets, "Assets folder (default: the shipped one)");
    play->add_option("--data-dir", a->dataDir, "Folder of the persistent store (default: the user's data folder)");
    play->add_option("--scene", a->scene, "Build index to start from (default 0, the boot scene)");
    play->add_option("--record", a->record, "Record the live input with its frame times to this tape (replay: skein sim --input)");
    play->add_flag("--fullscreen", a->fullscreen, "Start in full screen (F11 or Alt+Enter toggles)");
    play->add_option("--size", a->size, "Window size in pixels, WIDTHxHEIGHT (default 540x960)");
    play->add_option("--trace", a->trace, "Write a JSON-lines trace of messages, log lines and scene loads");
    play->add_option("--input", a->input, "Input tape replayed on top of the live input")->group("");
    play->add_option("--screenshot", a->screenshot, "Write the window's picture after --screenshot-frame")->group("");
    play->add_option("--screenshot-frame", a->screenshotFrame, "Frame of --screenshot (0-based)")->group("");
    play->add_option("--exit-after", a->exitAfter, "Quit after this many frames")->group("");
    play->callback([a, &exitCode] { exitCode = RunPlayCommand(*a); });
}

}  // namespace App
