/*
 * Connects a trigger collider to the slow-motion messages. Enabling subscribes to the collider's
 * enter and exit streams, filtered by layer, and both reactions end in Report, which picks the
 * message to publish. The time scale itself is changed by whoever listens on the bus.
 */
#include "flow/slowmotion/SlowMotionInZone.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/components/Collider.h"
#include "kit/bus/SlowMotionMessages.h"

namespace Zelmaron::SlowMotion {

void SlowMotionInZone::Register(Engine::TypeRegistry& types) {
    types.Component<SlowMotionInZone>("SlowMotionInZone")
        .Field("useDefaultSettings", &SlowMotionInZone::useDefaultSettings)
        .Field("targetTimeScale", &SlowMotionInZone::targetTimeScale, Engine::Range{0, 1})
        .Field("playerLayer", &SlowMotionInZone::playerLayer, Engine::Range{0, 31});
}

void SlowMotionInZone::OnEnable() {
    const Engine::Physics::Collider* zone = Get<Engine::Physics::Collider>();
    if (!zone) throw std::runtime_error("SlowMotionInZone needs a trigger collider on its object");
    // Copied into the filter, so a layer changed later counts only from the next enable.
    const int layer = playerLayer;
    const auto isPlayer = [layer](Engine::Physics::Collider* const& other) {
        return other && other->GetGameObject().Layer() == layer;
    };
    // Entry and exit each have their own First(), so using up one leaves the other armed.
    _disposable.Add(zone->OnTriggerEnter().Where(isPlayer).First().Subscribe([this](Engine::Physics::Collider* const&) {
        Report(true);
    }));
    _disposable.Add(zone->OnTriggerExit().Where(isPlayer).First().Subscribe([this](Engine::Physics::Collider* const&) {
        Report(false);
    }));
}

void SlowMotionInZone::Report(bool state) const {
    // With default settings the listener chooses the slow scale; otherwise the zone sends its own,
    // or 1 on exit.
    if (useDefaultSettings) {
        Message::SlowMotionBoolMessage::Publish(state);
    } else {
        ::SlowMotionFloatMessage::Publish(state ? targetTimeScale : DefaultTimeScale);
    }
}

}  // namespace Zelmaron::SlowMotion
