#pragma once
// A TestWorld with the engine's component types registered, asset files written up front, and
// lookups of components by object name.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/EngineComponents.h"
#include "tests/support/TestWorld.h"

namespace PresentationTest {

using nlohmann::json;
using Assets = std::vector<std::pair<std::string, json>>;

class World {
public:
    // Runs the frame that loads the scene made of `objects`.
    explicit World(json objects, const Assets& assets = {})
        : world_(TestSupport::Scenes{{{"objects", std::move(objects)}}}) {
        for (const auto& [path, content] : assets) world_.Assets().Write(path, content.dump(2));
        Engine::RegisterEngineComponents(world_.Runtime().Types());
        world_.Load(0);
    }

    Engine::Runtime& Runtime() { return world_.Runtime(); }
    void Frames(int count, double dt = 1.0 / 60.0) { world_.Frames(count, dt); }
    // Seconds of frames at 1/60 s.
    void Run(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    Engine::GameObject& Object(const std::string& name) {
        Engine::GameObject* o = Runtime().Find(name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    template <class T>
    T& Get(const std::string& name) {
        T* c = Object(name).Get<T>();
        if (!c) throw std::runtime_error("no such component on " + name);
        return *c;
    }

private:
    TestSupport::TestWorld world_;
};

inline json Obj(const std::string& name, json components, json extra = json::object()) {
    json o = {{"name", name}, {"components", std::move(components)}};
    o.update(extra);
    return o;
}

}  // namespace PresentationTest
