/*
 * Lets a test describe objects as JSON, run whole frames and read contacts back as text. Obj, Box
 * and Kinematic produce the JSON that PhysicsScene instantiates, Steps then runs frames of one
 * fixed step, and a ContactRecorder gathers lines from the colliders it watches until Take hands
 * them over.
 */
#pragma once
// A runtime with physics installed, scene objects written as JSON, and a recorder of collider
// contact streams, for the tests of physics through components and the frame loop.
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/components/Collider.h"
#include "engine/physics/components/PhysicsComponents.h"
#include "engine/physics/components/PhysicsSystem.h"
#include "engine/rx/SubscriptionBag.h"
#include "tests/support/TestWorld.h"

namespace Engine::Physics::SceneTest {

using nlohmann::json;

// One physics step per frame.
inline constexpr float Step = 0.02f;

inline json Vec(glm::vec3 v) { return json::array({v.x, v.y, v.z}); }

inline json Obj(const std::string& name, glm::vec3 position, json components, json extra = json::object()) {
    json o = {{"name", name}, {"position", Vec(position)}, {"components", std::move(components)}};
    // Applied last, so a key in extra replaces a default of the same name; others, such as "layer"
    // or "children", are added.
    for (auto& [key, value] : extra.items()) o[key] = value;
    return o;
}
inline json Box(glm::vec3 size, bool trigger = false) {
    return {{"type", "BoxCollider"}, {"size", Vec(size)}, {"isTrigger", trigger}};
}
inline json Kinematic() { return {{"type", "Rigidbody"}, {"isKinematic", true}}; }

struct RegisterTypes {
    RegisterTypes() { RegisterComponents(TypeRegistry::Global()); }
};

// The base is constructed before the members, so the component types are registered by the time
// world_ is built.
class PhysicsScene : RegisterTypes {
public:
    explicit PhysicsScene(json build = json::object()) : world_({}, WithStep(std::move(build))) {
        system_ = &world_.Runtime().GetSystem<PhysicsSystem>();
    }

    Runtime& GetRuntime() { return world_.Runtime(); }
    PhysicsSystem& System() { return *system_; }
    // Builds objects now, without running a frame.
    GameObject& Add(const json& object) { return *world_.Runtime().InstantiateJson(json::array({object}), "test.json").front(); }
    // The result is dereferenced unchecked, so the name must belong to an existing object.
    GameObject& Find(const std::string& name) { return *world_.Runtime().Find(name); }
    Collider& ColliderOf(const std::string& name) { return *Find(name).Get<Collider>(); }
    // Sets the transform alone; contacts change when Steps next runs.
    void MoveTo(const std::string& name, glm::vec3 p) { Find(name).GetTransform().SetPosition(p); }
    void Steps(int count = 1) { world_.Frames(count, Step); }

private:
    // Overwrites a fixedStep given by the test, since Steps relies on a frame lasting exactly one
    // physics step. Static because it runs before world_ exists.
    static json WithStep(json build) {
        build["fixedStep"] = Step;
        return build;
    }
    TestSupport::TestWorld world_;
    PhysicsSystem* system_ = nullptr;
};

// Records "Self <stream> <phase> Other" lines, e.g. "Hero collision enter Road1".
class ContactRecorder {
public:
    void Watch(Collider& c) {
        const std::string self = c.GetGameObject().Name();
        // Keeps a copy of the name but a pointer to this recorder, so the recorder must stay where
        // it is after Watch.
        auto line = [this, self](const char* what, const Collider* other) {
            lines.push_back(self + " " + what + " " + other->GetGameObject().Name());
        };
        bag_.Add(c.OnCollisionEnter().Subscribe([line](const Collision& x) { line("collision enter", x.Other()); }));
        bag_.Add(c.OnCollisionExit().Subscribe([line](const Collision& x) { line("collision exit", x.Other()); }));
        bag_.Add(c.OnTriggerEnter().Subscribe([line](Collider* other) { line("trigger enter", other); }));
        bag_.Add(c.OnTriggerExit().Subscribe([line](Collider* other) { line("trigger exit", other); }));
    }
    // Leaves an empty list behind, so the next call returns just what arrived in between.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }

    std::vector<std::string> lines;

private:
    // Declared after lines and therefore destroyed first: the handlers it holds append to lines.
    Rx::SubscriptionBag bag_;
};

}  // namespace Engine::Physics::SceneTest
