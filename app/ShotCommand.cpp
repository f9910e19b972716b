#include "app/ShotCommand.h"

#include <iostream>
#include <memory>

#include "app/AssetsPath.h"
#include "app/GameTypes.h"
#include "engine/host/WindowHost.h"
#include "engine/core/TypeRegistry.h"
#include "engine/window/Window.h"

namespace App {

namespace {

struct ShotArgs {
    std::string assets;
    std::string dataDir;
    int scene = 0;
    std::string input;
    std::vector<int> frames;
    std::string out;
    std::string size = "540x960";
};

int RunShotCommand(const ShotArgs& a) {
    const auto size = Engine::ParseWindowSize(a.size);
    if (!size) {
        std::cerr << "skein shot: --size: expected WIDTHxHEIGHT like 540x960 (1..8192 each), got '" << a.size << "'\n";
        return 2;
    }
    for (int f : a.frames) {
        if (f < 0) {
            std::cerr << "skein shot: --frames: frame numbers start at 0, got " << f << "\n";
            return 2;
        }
    }
    if (!Engine::Window::DisplayAvailable()) {
        std::cerr << Engine::NoDisplayMessage("shot") << "\n";
        return 2;
    }
    try {
        auto& types = Engine::TypeRegistry::Global();
        RegisterGameTypes(types);
        Engine::ShotOptions o;
        o.host.assetsRoot = FindAssets(a.assets);
        o.host.dataDir = a.dataDir;
        o.host.startScene = a.scene;
        if (!a.input.empty()) o.host.tape = a.input;
        o.size = *size;
        o.frames = a.frames;
        o.outDir = a.out;
        for (const auto& file : Engine::RunShots(o, types)) std::cout << "wrote " << file.string() << "\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "skein shot: " << e.what() << "\n";
        return 2;
    }
}

}  // namespace

void AddShotCommand(CLI::App& app, int& exitCode) {
    auto a = std::make_shared<ShotArgs>();
    CLI::App* shot = app.add_subcommand("shot", "Render frames of a simulated run (fixed 1/60 s frames) to PNG files");
    shot->add_option("--assets", a->assets, "Assets folder (default: the shipped one)");
    shot->add_option("--data-dir", a->dataDir, "Folder of the persistent store (default: the user's data folder)");
    shot->add_option("--scene", a->scene, "Build index to start from (default 0, the boot scene)");
    shot->add_option("--input", a->input, "Input tape to replay");
    shot->add_option("--frames", a->frames, "Frames to render, 0-based, e.g. 0,60,120")->delimiter(',')->required();
    shot->add_option("--out", a->out, "Folder for the pictures (DIR/frame_0060.png)")->required();
    shot->add_option("--size", a->size, "Picture size in pixels, WIDTHxHEIGHT (default 540x960)");
    shot->callback([a, &exitCode] { exitCode = RunShotCommand(*a); });
}

}  // namespace App
