#pragma once
// The shipped track templates placed on the hero's test level (tests/hero/HeroWorld.h). The hero
// can be started by a tap or put straight into a piece.
#include <string>

#include "engine/physics/components/Collider.h"
#include "tests/hero/HeroWorld.h"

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

// The hero's level of tests/hero with a few conveniences for the track's pieces.
class TrackWorld : public HeroTest::HeroWorld {
public:
    explicit TrackWorld(json extraObjects = json::array()) : HeroWorld(std::move(extraObjects)) {}

    Engine::GameObject& Find(const std::string& name) { return *Runtime().Find(name); }
    Engine::Physics::Collider& HeroCollider() { return *Hero().GetInChildren<Engine::Physics::Collider>(); }
    int Count() { return Stack().CurrentStackCount(); }
    void SetCount(int count) {
        while (Stack().TryRemove()) {
        }
        Stack().AddThread(count);
    }
    // Puts the standing hero at (x, 0, z) and lets physics see it there.
    void PutHero(float z, float x = 0.0f) {
        Hero().GetTransform().SetPosition({x, 0.0f, z});
        Frames(3);
    }
};

}  // namespace TrackTest
