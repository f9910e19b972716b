#pragma once
// A level with the shipped hero template on a straight road and the shipped track templates,
// under the shipped build list's layers and collision matrix, run headless. The hero can be
// started by a tap or put straight into a piece.
#include <filesystem>
#include <fstream>
#include <string>

#include "app/GameTypes.h"
#include "engine/physics/components/Collider.h"
#include "stack/HeroStack.h"
#include "tests/support/TestWorld.h"

namespace TrackTest {

using nlohmann::json;

// A placement of the shipped template `name` at (x, 0, z) with these component overrides.
inline json Place(const std::string& name, const std::string& templateName, float z, json overrides = json::object(),
                  float x = 0.0f) {
    json placement = {{"template", "templates/" + templateName + ".json"}, {"name", name}, {"position", {x, 0, z}}};
    if (!overrides.empty()) placement["overrides"] = overrides;
    return placement;
}
inline json Gate(const std::string& name, const char* operation, int argument, float z, float x = 0.0f) {
    return Place(name, "gate", z, {{":StackChangingGates", {{"operation", operation}, {"argument", argument}}}}, x);
}
// A kinematic box on the Default layer: a body that is not the hero.
inline json Crate(float z) {
    return {{"name", "Crate"},
            {"position", {0, 0.5, z}},
            {"components", {{{"type", "BoxCollider"}}, {{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}}}}};
}

class TrackWorld {
public:
    explicit TrackWorld(json extraObjects = json::array()) {
        App::RegisterGameTypes(Engine::TypeRegistry::Global());
        const auto source = std::filesystem::path(SKEIN_SOURCE_DIR) / "assets";
        json objects = {
            {{"name", "Events"}, {"components", {{{"type", "GameEventsTracker"}}, {{"type", "FinalGameState"}}}}},
            {{"name", "Road"},
             {"layer", "Road"},
             {"position", {0, -0.25, 100}},
             {"scale", {5, 0.5, 220}},
             {"components", {{{"type", "BoxCollider"}}}}},
            {{"template", "templates/hero.json"}}};
        for (auto& o : extraObjects) objects.push_back(o);
        const json shipped = json::parse(std::ifstream(source / "build.json"));
        const json build = {{"layers", shipped["layers"]}, {"ignoreCollisions", shipped["ignoreCollisions"]}};
        world_ = std::make_unique<TestSupport::TestWorld>(TestSupport::Scenes{{{"objects", objects}}}, build);
        for (const char* folder : {"templates", "animators", "materials", "effects", "settings"}) {
            std::filesystem::copy(source / folder, world_->Assets().Path() / folder,
                                  std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        }
        world_->Load(0, Dt);
        hero_ = world_->Runtime().Find("Hero");
    }

    static constexpr double Dt = 1.0 / 60.0;

    Engine::Runtime& Runtime() { return world_->Runtime(); }
    Engine::GameObject& Find(const std::string& name) { return *world_->Runtime().Find(name); }
    Engine::GameObject& Hero() { return *hero_; }
    Quib::Hero::HeroStack& Stack() { return *hero_->GetInChildren<Quib::Hero::HeroStack>(); }
    Engine::Physics::Collider& HeroCollider() { return *hero_->GetInChildren<Engine::Physics::Collider>(); }
    int Count() { return Stack().CurrentStackCount(); }
    void SetCount(int count) {
        while (Stack().TryRemove()) {
        }
        Stack().AddThread(count);
    }

    void Frames(int n) { world_->Frames(n, Dt); }
    void Tap() {
        world_->Frame({{Engine::Input::InputEvent::Kind::PointerDown, {270, 700}, 0}}, Dt);
        world_->Frame({{Engine::Input::InputEvent::Kind::PointerUp, {270, 700}, 0}}, Dt);
    }
    // Puts the standing hero at (x, 0, z) and lets physics see it there.
    void PutHero(float z, float x = 0.0f) {
        hero_->GetTransform().SetPosition({x, 0.0f, z});
        Frames(3);
    }

private:
    std::unique_ptr<TestSupport::TestWorld> world_;
    Engine::GameObject* hero_ = nullptr;
};

}  // namespace TrackTest
