/*
 * Builds a coil scene as JSON from a few numbers and hands tests short ways to step it and read
 * what it draws. CoilSetup feeds Coil, which nests one Segment per mesh and the effect under the
 * stack object. CoilWorld then registers the component types, instantiates that JSON and keeps
 * pointers into the result. Registration has to come first, because the JSON names its components
 * by type.
 */
#pragma once
// A small coil for the stack's tests: a "Coil" object with StackSettings over a "Stack" object
// whose children are spline meshes (Spline + SplineMesh + MeshFilter + MeshRenderer, drawn full
// and visible as authored) and a stack-collected effect. Instantiated into a runtime with the
// presentation installed; frames run at 1/64 s so tween durations are whole frame counts.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/core/TypeRegistry.h"
#include "engine/EngineComponents.h"
#include "engine/spline/components/SplineMeshComponent.h"
#include "flow/FlowTypes.h"
#include "stack/StackSettings.h"
#include "stack/StackTypes.h"
#include "tests/support/TestWorld.h"

namespace CoilTest {

using nlohmann::json;
using Engine::Graphics::MeshRenderer;
using Engine::Splines::SplineMeshComponent;

// A power of two, so frame times add up without rounding: 16 frames are exactly 0.25 s.
constexpr double Dt = 1.0 / 64.0;

// With the defaults a mesh takes 1 / 0.25 = 4 units from empty to full, and four meshes make two
// mirrored pairs.
struct CoilSetup {
    int meshes = 4;
    double perUnit = 0.25;
    float addDuration = 0.25f;     // 16 frames
    float removeDuration = 0.125f;  // 8 frames
    // False leaves the meshes to a stack the test creates itself, so that two stacks never drive
    // the same clips.
    bool heroStack = true;
};

inline json Segment(int i) {
    return {{"name", "Seg" + std::to_string(i)},
            {"components",
             {{{"type", "Spline"}, {"points", {{0, 0, 0}, {0.5, 0.5, 0}, {1, 0, 0}}}},
              {{"type", "SplineMesh"}, {"sides", 3}, {"segments", 4}, {"clipTo", 1}},
              {{"type", "MeshFilter"}, {"mesh", "None"}},
              {{"type", "MeshRenderer"}}}}};
}

// The only particles are the burst of 4 at time 0, and they live 1 s, so a played copy is finished
// after about 64 frames.
inline json EffectSetup() {
    return {{"looping", false}, {"duration", 0.5},  {"rateOverTime", 0}, {"startSpeed", 0},
            {"startLifetime", 1}, {"bursts", {{{"time", 0}, {"count", 4}}}}, {"shape", {{"type", "point"}}}};
}

inline json Coil(const CoilSetup& setup) {
    json children = json::array();
    for (int i = 0; i < setup.meshes; ++i) children.push_back(Segment(i));
    // The quarter turn lets a test tell an unrotated copy from one that inherited the effect's
    // rotation.
    children.push_back({{"name", "Collected"},
                        {"position", {0, 1, 0}},
                        {"rotation", {0, 90, 0}},
                        {"components",
                         {{{"type", "ParticleSystem"}, {"config", EffectSetup()}, {"playOnCreate", false}},
                          {{"type", "ParticleEffectSwitch"}, {"globalEffectName", "StackCollected"}}}}});
    json stack = {{"name", "Stack"}, {"position", {2, 0, 0}}, {"children", children}};
    if (setup.heroStack) stack["components"] = {{{"type", "HeroStack"}}};
    return {{"name", "Coil"},
            {"components",
             {{{"type", "StackSettings"},
               {"splineSizeChangePerUnit", setup.perUnit},
               {"addUnitDurationNormal", setup.addDuration},
               {"removeUnitDurationNormal", setup.removeDuration}}}},
            {"children", {stack}}};
}

class CoilWorld {
public:
    explicit CoilWorld(const CoilSetup& setup = {}) {
        Engine::TypeRegistry& types = Engine::TypeRegistry::Global();
        Engine::RegisterEngineComponents(types);
        Flow::RegisterTypes(types);
        Quib::Stack::RegisterTypes(types);
        coil = world.Runtime().InstantiateJson(json::array({Coil(setup)}), "coil.json").front();
        stack = &coil->GetTransform().Children().front()->GetGameObject();
        // Tests index this list in child order, so entry i is the mesh of "Seg" i.
        meshes = stack->GetAllInChildren<SplineMeshComponent>();
    }

    Engine::Runtime& Runtime() { return world.Runtime(); }
    void Frames(int count) { world.Frames(count, Dt); }
    Quib::Stack::StackSettings& Settings() { return *coil->Get<Quib::Stack::StackSettings>(); }
    MeshRenderer& Renderer(std::size_t i) { return *meshes.at(i)->GetGameObject().Get<MeshRenderer>(); }
    float Clip(std::size_t i) { return meshes.at(i)->ClipTo(); }
    bool Shown(std::size_t i) { return Renderer(i).Enabled(); }

    TestSupport::TestWorld world;
    // Borrowed from the runtime, like the two members below; none may be used after its object is
    // destroyed.
    Engine::GameObject* coil = nullptr;
    Engine::GameObject* stack = nullptr;
    std::vector<SplineMeshComponent*> meshes;
};

}  // namespace CoilTest
