/*
 * Supplies a component whose hooks append "label.hook" to one list for the whole process, so a
 * test can compare the exact order of hooks across objects. RegisterProbes must run before a scene
 * names these types. The list outlives a test, so whoever compares it has to clear it first.
 */
#pragma once
// A component that records its hooks in a shared journal, with fields of every kind the
// serializer supports.
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/io/Enum.h"
#include "engine/core/TypeRegistry.h"

namespace CoreTest {

enum class Mode { Calm, Wild };
SKEIN_ENUM_NAMES(Mode, {Mode::Calm, "Calm"}, {Mode::Wild, "Wild"})

inline std::vector<std::string>& Journal() {
    // A static local of an inline function is one object across all source files that include this
    // header.
    static std::vector<std::string> journal;
    return journal;
}

class Probe : public Engine::Component {
public:
    // Asks for the Update list whatever logUpdates says, so a quiet probe still counts in
    // TickCount.
    Probe() { TickOn(Engine::Tick::Update); }
    std::string label;
    int number = 0;
    float speed = 0.0f;
    glm::vec4 color{1.0f};
    glm::quat turn{1, 0, 0, 0};
    Mode mode = Mode::Calm;
    std::vector<int> list;
    Engine::Ref<Engine::GameObject> target;
    Engine::Ref<Probe> other;
    Engine::Ref<Engine::Transform> transform;

    static void Register(Engine::TypeRegistry& types) {
        types.Component<Probe>("Probe")
            .Field("label", &Probe::label)
            .Field("number", &Probe::number)
            .Field("speed", &Probe::speed)
            .Field("color", &Probe::color)
            .Field("turn", &Probe::turn)
            .Field("mode", &Probe::mode)
            .Field("list", &Probe::list)
            .Field("target", &Probe::target)
            .Field("other", &Probe::other)
            .Field("transform", &Probe::transform);
    }

protected:
    // A probe added in code has an empty label until one is set, so its entries read ".create".
    void Note(const char* hook) { Journal().push_back(label + "." + hook); }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override {
        if (logUpdates) Note("update");
    }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

public:
    // Off by default, so exact comparisons of the journal are not filled with one entry per frame.
    // It is not registered as a field; tests set it in code.
    bool logUpdates = false;
};

// A second type with its own creation order.
class EarlyProbe final : public Probe {
public:
    static void Register(Engine::TypeRegistry& types) {
        types.Component<EarlyProbe>("EarlyProbe").Inherit<Probe>(types.Of<Probe>());
    }
};

inline void RegisterProbes() {
    auto& types = Engine::TypeRegistry::Global();
    if (!types.AddLibrary("core test probes")) return;  // every fixture asks; registered once
    // Probe goes first because EarlyProbe looks up its entry to inherit the fields.
    Probe::Register(types);
    EarlyProbe::Register(types);
}

}  // namespace CoreTest
