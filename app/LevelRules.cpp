/*
 * Checks the built objects of a level against its content rules and returns the problems as text.
 * CheckLevelRules makes a Rules object for one call; its Run goes through the groups of rules in
 * turn, each finding its components under the top-level objects and handing what breaks a rule to
 * Report. Report appends to one shared list and turns an object back into its place in the file,
 * which works because the built objects and the JSON entries share their indices.
 */
#include "app/LevelRules.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include <fmt/format.h>

#include "app/ComponentsIn.h"
#include "camera/CameraMoveSettingsComponent.h"
#include "camera/CameraPoint.h"
#include "engine/core/GameObject.h"
#include "engine/io/BuildList.h"
#include "engine/io/JsonDocument.h"
#include "engine/physics/components/Collider.h"
#include "flow/level/LevelService.h"
#include "flow/run/FinalGameState.h"
#include "flow/screens/ScreenService.h"
#include "hero/HeroAnimator.h"
#include "hero/HeroCollectiblesDetector.h"
#include "hero/HeroMover.h"
#include "hero/HeroRopeZoneEnterTrigger.h"
#include "hero/HeroSettings.h"
#include "hero/HeroSlider.h"
#include "hero/HeroStateChanger.h"
#include "hero/SimpleFinishGate.h"
#include "engine/spline/components/SplineFollowerComponent.h"
#include "kit/collision/Layers.h"
#include "stack/HeroStack.h"
#include "track/RopeZoneEndPointPositionChanger.h"
#include "track/SimpleObstacle.h"
#include "track/StackChangingGates.h"

namespace App {

namespace {

using Engine::GameObject;
using Zelmaron::Collision::Layers;


// Keeps references to the caller's arguments, so it must not outlive them; CheckLevelRules uses it
// as a temporary within one expression. The index from object to position is built once, so Report
// needs no search through the tops.
class Rules {
public:
    Rules(const std::string& file, const Engine::JsonValue& objects, const std::vector<GameObject*>& tops,
          const Engine::BuildList& build)
        : file_(file), objects_(objects), tops_(tops), build_(build) {
        for (std::size_t i = 0; i < tops.size(); ++i) index_[tops[i]] = i;
    }

    // To be called once: the list is moved out at the end. The order of the calls is the order of
    // the problems in the output.
    std::vector<std::string> Run() {
        Hero();
        Services();
        Camera();
        FinishGates();
        Layers();
        Colliders();
        return std::move(problems_);
    }

private:
    // The path of the top-level object holding `object`, and the object's own path below it; a
    // `field` of the object's own keys ends the path of a top-level object, else begins `what`.
    void Report(const GameObject* object, const std::string& what, std::string_view field = {}) {
        // Null stands for something the level lacks: there is no object to point at, so the
        // problem is put on the whole list.
        if (!object) {
            problems_.push_back(fmt::format("{}: /objects: {}", file_, what));
            return;
        }
        const GameObject* top = object;
        std::string below;
        // Climbs to the root, putting each name in front: for Mesh under SlideModel under Hero,
        // `below` ends as /SlideModel/Mesh and `top` is Hero.
        while (top->GetTransform().Parent()) {
            below = "/" + top->Name() + below;
            top = &top->GetTransform().Parent()->GetGameObject();
        }
        const auto it = index_.find(top);
        std::string path = it == index_.end() ? "/objects" : fmt::format("/objects/{}", it->second);
        // With the field "scale", a top-level Hero at index 4 gives /objects/4/scale (Hero), while
        // its child Arm gives /objects/4 (Hero/Arm scale), since the index knows only top-level
        // objects.
        if (!field.empty() && top == object && it != index_.end()) {
            path += "/" + std::string(field);
        } else if (!field.empty()) {
            below += " " + std::string(field);
        }
        problems_.push_back(fmt::format("{}: {} ({}{}): {}", file_, path, top->Name(), below, what));
    }

    // The layer must be a valid index into the layer names; one with an empty name is shown by its
    // number.
    std::string LayerName(int layer) const {
        const std::string& name = build_.layerNames[static_cast<std::size_t>(layer)];
        return name.empty() ? std::to_string(layer) : name;
    }

    void NeedLayer(const GameObject& object, int layer, const char* what) {
        if (object.Layer() == layer) return;
        Report(&object, fmt::format("{} must be on layer {}, not {}", what, LayerName(layer), LayerName(object.Layer())));
    }

    void Hero() {
        const auto heroes = ComponentsIn<Quib::Hero::HeroStateChanger>(tops_);
        if (heroes.size() != 1) {
            // With several heroes the second is reported, and the first is taken as the level's
            // own and checked below; with none there is nothing left to check.
            Report(heroes.empty() ? nullptr : &heroes[1]->GetGameObject(),
                   fmt::format("a level has one hero (a HeroStateChanger), this one has {}", heroes.size()));
            if (heroes.empty()) return;
        }
        GameObject& hero = heroes.front()->GetGameObject();
        auto need = [&](bool present, const char* piece) {
            if (!present) Report(&hero, fmt::format("the hero has no {}", piece));
        };
        need(hero.Get<Quib::Hero::HeroSettings>(), "HeroSettings on its root");
        need(hero.Get<Quib::Hero::HeroMover>(), "HeroMover on its root");
        need(hero.Get<Quib::Hero::HeroSlider>(), "HeroSlider on its root");
        need(hero.Get<Quib::Hero::HeroRopeZoneEnterTrigger>(), "HeroRopeZoneEnterTrigger on its root");
        need(hero.Get<Engine::Splines::SplineFollowerComponent>(), "SplineFollower on its root");
        need(hero.GetInChildren<Quib::Hero::HeroCollectiblesDetector>(true), "HeroCollectiblesDetector");
        need(hero.GetInChildren<Quib::Hero::HeroStack>(true), "HeroStack");
        need(hero.GetInChildren<Quib::Hero::HeroAnimator>(true), "HeroAnimator");
        NeedLayer(hero, Layers::HeroLayer, "the hero");
        if (auto* collider = hero.GetInChildren<Engine::Physics::Collider>(true)) {
            NeedLayer(collider->GetGameObject(), Layers::HeroLayer, "the hero's collider");
        } else {
            need(false, "collider");
        }
    }

    void Services() {
        const auto levels = ComponentsIn<Zelmaron::Service::Runtime::LevelService>(tops_);
        if (levels.size() != 1) {
            Report(levels.size() > 1 ? &levels[1]->GetGameObject() : nullptr,
                   fmt::format("a level has one LevelService, this one has {}", levels.size()));
        }
        const auto screens = ComponentsIn<Zelmaron::Service::Runtime::ScreenService>(tops_);
        if (screens.size() != 1) {
            Report(screens.size() > 1 ? &screens[1]->GetGameObject() : nullptr,
                   fmt::format("a level has one ScreenService, this one has {}", screens.size()));
        } else if (!screens.front()->HasScreens()) {
            Report(&screens.front()->GetGameObject(), "the ScreenService needs its victory and defeat screens");
        }
    }

    void Camera() {
        using namespace Code::Zelmaron::ZelmaronCamera;
        const auto points = ComponentsIn<CameraPoint>(tops_);
        // Every name listed for the enum except Default is required, so a name added there becomes
        // one that each level must provide.
        for (const auto& entry : EnumNames(CameraPointName{})) {
            if (entry.value == CameraPointName::Default) continue;
            if (std::none_of(points.begin(), points.end(), [&](const CameraPoint* p) { return p->PointName() == entry.value; })) {
                Report(nullptr, fmt::format("no camera point named {}", entry.name));
            }
        }
        const auto settings = ComponentsIn<CameraMoveSettingsComponent>(tops_);
        for (const auto& entry : EnumNames(CameraMoveSettingsName{})) {
            if (entry.value == CameraMoveSettingsName::Default) continue;  // built into the camera
            if (std::none_of(settings.begin(), settings.end(),
                             [&](const CameraMoveSettingsComponent* s) { return s->Name() == entry.value; })) {
                Report(nullptr, fmt::format("no camera move settings named {}", entry.name));
            }
        }
    }

    // In file order the gates stand at ascending z, their lines ahead of the hero's start; each
    // gate after the first opens for some stack that opened the one before it; a dead end comes last.
    void FinishGates() {
        const auto gates = ComponentsIn<Quib::Interactive::SimpleFinishGate>(tops_);
        const auto heroes = ComponentsIn<Quib::Hero::HeroStateChanger>(tops_);
        const Quib::Interactive::SimpleFinishGate* previous = nullptr;
        for (const auto* gate : gates) {
            const GameObject& object = gate->GetGameObject();
            // 64 bits: the difference of two ints may not fit one.
            const std::int64_t lo = gate->MinStackValue();
            const std::int64_t hi = gate->MaxStackValue();
            // A gate at z 100 with an offset of 5 has its line at 95, and the hero must start
            // below that.
            const float line = object.GetTransform().Position().z - gate->Offset();
            if (!heroes.empty()) {
                const float start = heroes.front()->GetTransform().Position().z;
                // Written as a negation so that a line exactly at the start is reported, and also
                // one that is not a number, for which line > start is false.
                if (!(line > start)) {
                    Report(&object, fmt::format("the finish line (z {} = the gate's z less its offset {}) is not ahead of "
                                                "the hero's start at z {}: the run would be won before it starts",
                                                line, gate->Offset(), start));
                }
            }
            // Both ends are excluded: 10-11 opens for nothing and 10-12 only for 11, so a
            // difference of 2 is the least that works. Dead ends are exempt.
            if (!gate->IsDeadEnd() && hi - lo < 2) {
                Report(&object, fmt::format("finish gate range {}-{} opens for no stack (it opens strictly inside)", lo, hi));
            }
            if (previous) {
                const float z = object.GetTransform().Position().z;
                const float before = previous->GetTransform().Position().z;
                if (z <= before) {
                    Report(&object, fmt::format("finish gates stand at ascending z: this one at {} follows one at {}", z, before));
                }
                // The stacks that open both gates lie strictly between the larger minimum and the
                // smaller maximum. After 0-20, a gate of 15-40 leaves 16 to 19, as 16 < 20; one of
                // 19-40 leaves none, as 20 >= 20. The minimum is widened to 64 bits, so adding 1
                // cannot overflow.
                if (previous->IsDeadEnd()) {
                    Report(&object, fmt::format("no stack reaches this gate: '{}' before it is a dead end",
                                                previous->GetGameObject().Name()));
                } else if (!gate->IsDeadEnd() && std::max<std::int64_t>(lo, previous->MinStackValue()) + 1 >=
                                                     std::min<std::int64_t>(hi, previous->MaxStackValue())) {
                    Report(&object, fmt::format("no stack that opens '{}' ({}-{}) opens this gate ({}-{})",
                                                previous->GetGameObject().Name(), previous->MinStackValue(),
                                                previous->MaxStackValue(), lo, hi));
                }
            }
            // Moves on even past a gate that was reported, so each gate is compared with its
            // direct neighbour in the order found.
            previous = gate;
        }
    }

    // Objects the hero tells apart by layer: every collider of such an object is on its layer.
    void Layers() {
        // A name before :: is never looked up as a function, so Layers::ObstaclesLayer still finds
        // the collision layers and not this method of the same name.
        for (auto* obstacle : ComponentsIn<Quib::Interactive::SimpleObstacle>(tops_)) CollidersOn(obstacle->GetGameObject(), Layers::ObstaclesLayer, "an obstacle's collider");
        for (auto* zone : ComponentsIn<Quib::Interactive::RopeZoneEndPointPositionChanger>(tops_)) {
            // One trigger on the rope zone layer anywhere in the object is enough; its other
            // colliders are not held to a layer here, unlike an obstacle's.
            bool entry = false;
            for (auto* c : zone->GetGameObject().GetAllInChildren<Engine::Physics::Collider>(true)) {
                entry = entry || (c->IsTrigger() && c->GetGameObject().Layer() == Layers::RopeZoneLayer);
            }
            if (!entry) Report(&zone->GetGameObject(), fmt::format("a rope zone needs a trigger on layer {}", LayerName(Layers::RopeZoneLayer)));
        }
        // Keyed by the template path as written in the file: road segments and separators are told
        // by the template they were placed from, not by a component.
        static const std::map<std::string, std::pair<int, const char*>, std::less<>> byTemplate = {
            {"templates/road_segment.json", {Layers::RoadLayer, "a road segment's collider"}},
            {"templates/separator.json", {Layers::RoadSeparatorLayer, "a separator's collider"}}};
        // tops_[i] was built from objects_[i], so one index serves both; the two bounds keep it
        // inside the shorter list.
        for (std::size_t i = 0; i < tops_.size() && i < objects_.Size(); ++i) {
            const Engine::JsonValue* placed = objects_[i].Find("template");
            if (!placed || !placed->IsString()) continue;
            if (auto need = byTemplate.find(placed->Str()); need != byTemplate.end()) {
                CollidersOn(*tops_[i], need->second.first, need->second.second);
            }
        }
    }

    void CollidersOn(GameObject& object, int layer, const char* what) {
        for (auto* c : object.GetAllInChildren<Engine::Physics::Collider>(true)) NeedLayer(c->GetGameObject(), layer, what);
    }

    void Colliders() {
        for (auto* c : ComponentsIn<Engine::Physics::Collider>(tops_)) {
            const glm::vec3 size = c->Bounds().max - c->Bounds().min;
            if (size.x > 0.0f && size.y > 0.0f && size.z > 0.0f) continue;
            // A scale of 0 on the collider's object or above it is fixed where it is written.
            const Engine::Transform* flat = &c->GetTransform();
            while (flat && flat->LocalScale().x * flat->LocalScale().y * flat->LocalScale().z != 0.0f) flat = flat->Parent();
            if (flat) {
                const glm::vec3 s = flat->LocalScale();
                Report(&flat->GetGameObject(),
                       fmt::format("a scale of 0 ([{}, {}, {}]) leaves the collider of '{}' no volume", s.x, s.y, s.z,
                                   c->GetGameObject().Name()),
                       "scale");
            } else {
                Report(&c->GetGameObject(), fmt::format("a collider has no volume (size {} x {} x {})", size.x, size.y, size.z));
            }
        }
    }

    const std::string& file_;
    const Engine::JsonValue& objects_;
    const std::vector<GameObject*>& tops_;
    const Engine::BuildList& build_;
    std::map<const GameObject*, std::size_t> index_;
    std::vector<std::string> problems_;
};

}  // namespace

bool IsLevel(const std::vector<GameObject*>& tops) {
    return !ComponentsIn<Zelmaron::Game::Runtime::FinalGameState>(tops).empty();
}

std::vector<std::string> CheckLevelRules(const std::string& file, const Engine::JsonValue& objects,
                                         const std::vector<GameObject*>& tops, const Engine::BuildList& build) {
    return Rules(file, objects, tops, build).Run();
}

}  // namespace App
