#pragma once
// A runtime over a throw-away assets folder, for tests of the engine and the game: write scene
// files, build a runtime, run frames with a fixed frame time.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "tests/support/TempDir.h"

namespace TestSupport {

using Scenes = std::vector<nlohmann::json>;

class TestWorld {
public:
    // `scenes` are the scene files' JSON in build order; they are written as scenes/<i>.json.
    explicit TestWorld(const std::vector<nlohmann::json>& scenes = {}, nlohmann::json buildExtras = nlohmann::json::object(),
                       Engine::Store::KeyValueStore* store = nullptr) {
        nlohmann::json build = buildExtras;
        build["scenes"] = nlohmann::json::array();
        for (std::size_t i = 0; i < scenes.size(); ++i) {
            const std::string path = "scenes/" + std::to_string(i) + ".json";
            assets_.Write(path, scenes[i].dump(2));
            build["scenes"].push_back(path);
        }
        if (scenes.empty()) build["scenes"].push_back("scenes/none.json");
        assets_.Write("build.json", build.dump(2));
        Engine::RuntimeConfig config;
        config.assetsRoot = assets_.Path();
        config.store = store;
        runtime_ = std::make_unique<Engine::Runtime>(config, Engine::TypeRegistry::Global());
    }

    Engine::Runtime& Runtime() { return *runtime_; }
    const TempDir& Assets() const { return assets_; }

    void Frames(int count, double dt = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i) {
            runtime_->Input().BeginFrame();
            runtime_->Frame(dt);
        }
    }
    // One frame with these pointer/key events applied in order.
    void Frame(const std::vector<Engine::Input::InputEvent>& events, double dt = 1.0 / 60.0) {
        runtime_->Input().BeginFrame();
        for (const auto& e : events) runtime_->Input().Apply(e);
        runtime_->Frame(dt);
    }
    // Loads scene `index` and runs the frame in which it comes up.
    void Load(int index, double dt = 1.0 / 60.0) {
        runtime_->LoadScene(index);
        Frames(1, dt);
    }

private:
    TempDir assets_;
    std::unique_ptr<Engine::Runtime> runtime_;
};

}  // namespace TestSupport
