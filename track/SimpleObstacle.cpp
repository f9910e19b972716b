/*
 * Loads an obstacle's price from content and draws the obstacle on the level sketch.
 */
#include "track/SimpleObstacle.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/components/Collider.h"
#include "engine/core/GameObject.h"
#include "kit/sketch/SketchAreas.h"

namespace Quib::Interactive {

void SimpleObstacle::Register(Engine::TypeRegistry& types) {
    // No range is set, so a price of zero or below is passed on by Value as it stands.
    types.Component<SimpleObstacle>("SimpleObstacle").Field("value", &SimpleObstacle::value);
}


void SimpleObstacle::Sketch(Zelmaron::Sketch::TrackSketch& sketch) const {
    using namespace Zelmaron::Sketch;
    // Each collider gets its own mark, so an obstacle of three boxes shows three. With no collider
    // nothing is drawn, but the choice below is still recorded.
    for (const Engine::Physics::Collider* c : GetGameObject().GetAllInChildren<Engine::Physics::Collider>(true)) {
        const Area area = AreaOf(c->Bounds());
        sketch.Add({.legend = "obstacle", .layer = Layer::Obstacle, .min = area.min, .max = area.max, .fill = Rgb(0x37474f),
                    .edge = Rgb(0x90a4ae), .least = 5.0f, .square = true});
    }
    sketch.Choice(GetTransform().Position().z);
}

}  // namespace Quib::Interactive
