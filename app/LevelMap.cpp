/*
 * Reads a built scene into plain rectangles and points on the ground plane, dropping height.
 * CollectLevelMap takes each kind of component in turn and measures it, mostly through helpers:
 * TreeArea goes by colliders, SeenArea by meshes, and others add labels, colours or a sampled
 * rope. It then grows one extent over all the pieces. The lists keep the order in which the
 * components are found.
 */
#include "app/LevelMap.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "app/ComponentsIn.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/components/Collider.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/render/components/TextLabel.h"
#include "engine/spline/components/SplineComponent.h"
#include "flow/slowmotion/SlowMotionInZone.h"
#include "hero/SimpleFinishGate.h"
#include "kit/collision/Layers.h"
#include "track/Coin.h"
#include "track/CollectibleThread.h"
#include "track/GatesSettings.h"
#include "track/RopeZoneEndPointPositionChanger.h"
#include "track/SimpleObstacle.h"
#include "track/StackChangingGates.h"
#include "track/Zipper.h"
#include "track/stations/HoleInStripe.h"
#include "track/stations/HolesStripe.h"
#include "track/stations/RollingStripe.h"
#include "track/stations/SewingThreadsContainer.h"
#include "track/stations/StripeForStitchingCollisionDetector.h"

namespace App {

namespace {

using Engine::GameObject;
using Engine::Physics::Collider;
using Zelmaron::Collision::Layers;

constexpr int kRopeSamples = 48;

template <class T>
std::vector<T*> AllOf(Engine::Runtime& runtime) {
    return ComponentsIn<T>(runtime.Roots());
}

MapArea AreaOf(const Engine::Physics::Bounds& b) { return {{b.min.x, b.min.z}, {b.max.x, b.max.z}}; }

MapArea Union(const MapArea& a, const MapArea& b) { return {glm::min(a.min, b.min), glm::max(a.max, b.max)}; }

glm::vec2 Ground(const Engine::Transform& t) { return {t.Position().x, t.Position().z}; }

// The colliders of an object's tree together; a point at the object when it has none.
MapArea TreeArea(const GameObject& object) {
    // The starting point is replaced by the first collider, not joined with it, so an object whose
    // origin lies off its colliders does not stretch the area.
    MapArea area{Ground(object.GetTransform()), Ground(object.GetTransform())};
    bool first = true;
    for (Collider* c : object.GetAllInChildren<Collider>(true)) {
        area = first ? AreaOf(c->Bounds()) : Union(area, AreaOf(c->Bounds()));
        first = false;
    }
    return area;
}

// What a player sees of an object's tree: its meshes together (its colliders when it has none).
MapArea SeenArea(const GameObject& object) {
    // Left empty until the first corner, since a default MapArea would pull the world origin in.
    std::optional<MapArea> area;
    for (const auto* filter : object.GetAllInChildren<Engine::Graphics::MeshFilter>(true)) {
        glm::vec3 lo, hi;
        filter->LocalBounds(lo, hi);
        const Engine::Transform& t = filter->GetTransform();
        for (int corner = 0; corner < 8; ++corner) {
            // The three bits of the index choose low or high per axis: 5 is high x, low y, high z.
            // All eight corners are needed because a rotated or tilted box can have its extremes
            // at any of them.
            const glm::vec3 local{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
            const glm::vec3 p = t.TransformPoint(local);
            const MapArea point{{p.x, p.z}, {p.x, p.z}};
            area = area ? Union(*area, point) : point;
        }
    }
    return area ? *area : TreeArea(object);
}

std::string LabelOf(const GameObject& object) {
    const auto* label = object.GetInChildren<Engine::Graphics::TextLabel>(true);
    return label ? label->Text() : std::string();
}

// The gate's serialized fields: its colour comes from its settings by the sign of its operation,
// as the gate colours its panel.
MapGate GateOf(Engine::Runtime& runtime, const Quib::Interactive::StackChangingGates& gate) {
    MapGate out;
    out.area = SeenArea(gate.GetGameObject());
    out.label = LabelOf(gate.GetGameObject());
    Engine::WriteContext context;
    // The registered type writes the gate's fields out as JSON, which gives access by name. The
    // names here must match the ones the type writes: a missing operation reads as an empty
    // string, and the gate then counts as no gain.
    const auto fields = gate.Type().WriteFields(&gate, context);
    const std::string operation = fields.value("operation", std::string());
    out.gain = operation == "Addition" || operation == "Multiplication";
    // A gate without visible text gets one such as "Addition 10".
    if (out.label.empty()) out.label = operation + " " + std::to_string(fields.value("argument", 0));
    const auto settingsPath = fields.find("settings");
    // Without a settings path, or without a material in the settings, the colour stays the default
    // white.
    if (settingsPath != fields.end() && settingsPath->is_string()) {
        const auto settings = runtime.Assets().Load<Quib::Interactive::GatesSettings>(settingsPath->get<std::string>());
        const auto& material = out.gain ? settings->PositiveGateMaterial() : settings->NegativeGateMaterial();
        if (material) out.color = material->color;
    }
    return out;
}

// The finish gate's frame: across the x extent of its parts, at its z.
MapFinishGate FinishGateOf(const Quib::Interactive::SimpleFinishGate& gate) {
    const GameObject& object = gate.GetGameObject();
    const glm::vec2 at = Ground(object.GetTransform());
    // Starting at the gate's own x keeps the range valid without children. Only the positions of
    // the children count, not their widths.
    float left = at.x, right = at.x;
    for (Engine::Transform* child : object.GetTransform().Children()) {
        left = std::min(left, child->Position().x);
        right = std::max(right, child->Position().x);
    }
    MapFinishGate out;
    out.area = {{left, at.y - 0.3f}, {right, at.y + 0.3f}};
    out.label = LabelOf(object);
    out.deadEnd = gate.IsDeadEnd();
    return out;
}

MapRope RopeOf(const Quib::Interactive::RopeZoneEndPointPositionChanger& zone) {
    MapRope out;
    out.zone = TreeArea(zone.GetGameObject());
    const GameObject& object = zone.GetGameObject();
    const auto* spline = object.Get<Engine::Splines::SplineComponent>();
    if (!spline) spline = object.GetInChildren<Engine::Splines::SplineComponent>(true);
    // A rope without a usable spline still gives its zone, with an empty line.
    if (!spline || spline->Points().empty()) return out;
    // The bound is inclusive, so both ends are sampled: 49 points, at fractions 0, 1/48 and on to
    // 1.
    for (int i = 0; i <= kRopeSamples; ++i) {
        const glm::vec3 p = spline->World().AtFraction(static_cast<float>(i) / kRopeSamples).position;
        out.line.push_back({p.x, p.z});
        // The colliders may cover only the entry, so each sample widens the zone until it includes
        // the gap.
        out.zone = Union(out.zone, {{p.x, p.z}, {p.x, p.z}});
    }
    return out;
}

template <class T>
void StationsOf(Engine::Runtime& runtime, StationKind kind, std::vector<MapStation>& out) {
    for (T* station : AllOf<T>(runtime)) {
        // The reference is good only until the next emplace_back, so the holes are filled in
        // before the loop moves on. Other kinds go through the same search and simply end up with
        // no holes if their tree has none.
        MapStation& s = out.emplace_back(MapStation{TreeArea(station->GetGameObject()), kind, {}});
        for (auto* hole : station->GetGameObject().template GetAllInChildren<Quib::Interactive::HoleInStripe>(true))
            s.holes.push_back(Ground(hole->GetTransform()));
    }
}

}  // namespace

LevelMap CollectLevelMap(Engine::Runtime& runtime) {
    LevelMap map;
    map.scene = runtime.ActiveSceneName();
    for (Collider* c : AllOf<Collider>(runtime)) {
        // A switched-off road segment is a gap to the hero.
        const int layer = c->GetGameObject().Layer();
        if (c->IsTrigger() || !c->IsActiveAndEnabled()) continue;
        if (layer == Layers::RoadLayer) map.road.push_back(AreaOf(c->Bounds()));
        if (layer == Layers::RoadSeparatorLayer) map.separators.push_back(AreaOf(c->Bounds()));
    }
    // Also guards road.front() below, which needs at least one entry.
    if (map.road.empty()) throw std::runtime_error("scene '" + map.scene + "' has no road: no collider on layer Road");
    for (auto* obstacle : AllOf<Quib::Interactive::SimpleObstacle>(runtime)) {
        // Each collider gives its own rectangle, so an obstacle of several parts keeps the gaps
        // between them, unlike the zippers, whose tree becomes one area.
        for (Collider* c : obstacle->GetGameObject().GetAllInChildren<Collider>(true)) map.obstacles.push_back(AreaOf(c->Bounds()));
    }
    for (auto* zipper : AllOf<Quib::Interactive::Zipper>(runtime)) map.zippers.push_back(TreeArea(zipper->GetGameObject()));
    for (auto* zone : AllOf<Zelmaron::SlowMotion::SlowMotionInZone>(runtime)) map.slowMotion.push_back(TreeArea(zone->GetGameObject()));
    for (auto* gate : AllOf<Quib::Interactive::StackChangingGates>(runtime)) map.gates.push_back(GateOf(runtime, *gate));
    for (auto* gate : AllOf<Quib::Interactive::SimpleFinishGate>(runtime)) map.finishGates.push_back(FinishGateOf(*gate));
    for (auto* zone : AllOf<Quib::Interactive::RopeZoneEndPointPositionChanger>(runtime)) map.ropes.push_back(RopeOf(*zone));
    StationsOf<Quib::Interactive::SewingThreadsContainer>(runtime, StationKind::Sewing, map.stations);
    StationsOf<Quib::Interactive::StripeForStitchingCollisionDetector>(runtime, StationKind::Stitching, map.stations);
    StationsOf<Quib::Interactive::HolesStripe>(runtime, StationKind::Holes, map.stations);
    StationsOf<Quib::Interactive::RollingStripe>(runtime, StationKind::Rolling, map.stations);
    for (auto* thread : AllOf<Quib::Collectibles::CollectibleThread>(runtime)) map.threads.push_back(Ground(thread->GetTransform()));
    for (auto* coin : AllOf<Quib::Collectibles::Coin>(runtime)) map.coins.push_back(Ground(coin->GetTransform()));

    // Begins with a real piece: a default extent would stretch to the world origin even when the
    // level lies far from it.
    map.extent = map.road.front();
    const auto grow = [&](const MapArea& a) { map.extent = Union(map.extent, a); };
    // A new list in LevelMap has to be added to these loops, or its pieces can fall outside the
    // extent.
    for (const auto* list : {&map.road, &map.separators, &map.obstacles, &map.zippers, &map.slowMotion}) {
        for (const MapArea& a : *list) grow(a);
    }
    for (const auto& g : map.gates) grow(g.area);
    for (const auto& g : map.finishGates) grow(g.area);
    for (const auto& s : map.stations) grow(s.area);
    // The zone already contains the sampled line.
    for (const auto& r : map.ropes) grow(r.zone);
    for (const auto* points : {&map.threads, &map.coins}) {
        for (glm::vec2 p : *points) grow({p, p});
    }
    return map;
}

}  // namespace App
