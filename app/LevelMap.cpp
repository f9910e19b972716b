/*
 * Builds a view of a loaded level from above. SketchTrack lets each piece add to one shared
 * sketch, then sorts its marks and choices; CollectLevelMap adds the areas of the road and
 * separator colliders and grows one extent over all of it.
 */
#include "app/LevelMap.h"

#include <algorithm>
#include <stdexcept>

#include "app/ComponentsIn.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/components/Collider.h"
#include "kit/collision/Layers.h"

namespace App {

using Zelmaron::Collision::Layers;
using Zelmaron::Sketch::AreaOf;
using Zelmaron::Sketch::Union;

Zelmaron::Sketch::TrackSketch SketchTrack(Engine::Runtime& runtime) {
    Zelmaron::Sketch::TrackSketch sketch;
    for (const auto* piece : ComponentsIn<Zelmaron::Sketch::ITrackPiece>(runtime.Roots())) piece->Sketch(sketch);
    // Stable, so marks of the same layer keep the order in which the pieces added them.
    std::stable_sort(sketch.marks.begin(), sketch.marks.end(),
                     [](const auto& a, const auto& b) { return a.layer < b.layer; });
    std::sort(sketch.choices.begin(), sketch.choices.end());
    return sketch;
}

LevelMap CollectLevelMap(Engine::Runtime& runtime) {
    LevelMap map;
    map.scene = runtime.ActiveSceneName();
    for (Engine::Physics::Collider* c : ComponentsIn<Engine::Physics::Collider>(runtime.Roots())) {
        // A switched-off road segment is a gap to the hero.
        const int layer = c->GetGameObject().Layer();
        if (c->IsTrigger() || !c->IsActiveAndEnabled()) continue;
        if (layer == Layers::RoadLayer) map.road.push_back(AreaOf(c->Bounds()));
        if (layer == Layers::RoadSeparatorLayer) map.separators.push_back(AreaOf(c->Bounds()));
    }
    if (map.road.empty()) throw std::runtime_error("scene '" + map.scene + "' has no road: no collider on layer Road");
    map.sketch = SketchTrack(runtime);

    // Starts from a real road area, which the check above guarantees; starting from a default area
    // could pull in a place the level does not reach.
    map.extent = map.road.front();
    for (const auto* list : {&map.road, &map.separators}) {
        for (const MapArea& a : *list) map.extent = Union(map.extent, a);
    }
    for (const auto& mark : map.sketch.marks) {
        // Dots and lines count through their points alone, so their min and max are left out.
        if (mark.shape != Zelmaron::Sketch::Shape::Dots && mark.shape != Zelmaron::Sketch::Shape::Line) {
            map.extent = Union(map.extent, {mark.min, mark.max});
        }
        for (glm::vec2 p : mark.points) map.extent = Union(map.extent, {p, p});
    }
    return map;
}

}  // namespace App
