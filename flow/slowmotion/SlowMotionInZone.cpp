/*
 * Turns the player's passage through a trigger collider into slow-motion messages: one on
 * entering, one on leaving. Enabling subscribes to both trigger events, filtered by the player's
 * layer, and Report picks the kind of message. The time scale itself is changed by whoever
 * receives it. Sketch draws the zone on the track sketch.
 */
#include "flow/slowmotion/SlowMotionInZone.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/components/Collider.h"
#include "kit/bus/SlowMotionMessages.h"
#include "kit/sketch/SketchAreas.h"

namespace Zelmaron::SlowMotion {

void SlowMotionInZone::Register(Engine::TypeRegistry& types) {
    types.Component<SlowMotionInZone>("SlowMotionInZone")
        .Field("useDefaultSettings", &SlowMotionInZone::useDefaultSettings)
        .Field("targetTimeScale", &SlowMotionInZone::targetTimeScale, Engine::Range{0, 1})
        .Field("playerLayer", &SlowMotionInZone::playerLayer, Engine::Range{0, 31});
}

void SlowMotionInZone::OnEnable() {
    const Engine::Physics::Collider* zone = Get<Engine::Physics::Collider>();
    // The zone can do nothing without a collider, so a wrongly built object fails on enable
    // instead of staying silent.
    if (!zone) throw std::runtime_error("SlowMotionInZone needs a trigger collider on its object");
    const int layer = playerLayer;
    const auto isPlayer = [layer](Engine::Physics::Collider* const& other) {
        return other && other->GetGameObject().Layer() == layer;
    };
    // First() makes this fire once, so a player with several colliders does not restart the
    // transition with each one that enters.
    _disposable.Add(zone->OnTriggerEnter().Where(isPlayer).First().Subscribe([this](Engine::Physics::Collider* const&) {
        Report(true);
    }));
    _disposable.Add(zone->OnTriggerExit().Where(isPlayer).First().Subscribe([this](Engine::Physics::Collider* const&) {
        Report(false);
    }));
}

void SlowMotionInZone::Report(bool state) const {
    if (useDefaultSettings) {
        // The bool message leaves both the target scale and the transition time to the receiver's
        // defaults. The float message carries this zone's own target: with 0.3, entering sends 0.3
        // and leaving sends the default scale.
        Message::SlowMotionBoolMessage::Publish(state);
    } else {
        ::SlowMotionFloatMessage::Publish(state ? targetTimeScale : DefaultTimeScale);
    }
}


void SlowMotionInZone::Sketch(Zelmaron::Sketch::TrackSketch& sketch) const {
    using namespace Zelmaron::Sketch;
    // The area is taken from the collider, so the drawing follows the trigger's real extent.
    const Area area = ColliderArea(GetGameObject());
    sketch.Add({.legend = "slow motion", .shape = Shape::Hatch, .layer = Layer::SlowMotion, .min = area.min, .max = area.max,
                .fill = Rgb(0xffffff, 0.55f), .edge = Rgb(0xffffff, 0.55f), .tag = "SLOW"});
}

}  // namespace Zelmaron::SlowMotion
