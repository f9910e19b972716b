#include "track/RopeZoneEndPointPositionChanger.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/io/RuleReport.h"
#include "engine/spline/components/SplineComponent.h"

namespace Quib::Interactive {

void RopeZoneEndPointPositionChanger::Register(Engine::TypeRegistry& types) {
    types.Component<RopeZoneEndPointPositionChanger>("RopeZoneEndPointPositionChanger")
        .Field("showLog", &RopeZoneEndPointPositionChanger::showLog)
        .Field("roadSearchRadius", &RopeZoneEndPointPositionChanger::roadSearchRadius, Engine::AtLeast{0})
        .Rule(&RopeZoneEndPointPositionChanger::Validate);
}

void RopeZoneEndPointPositionChanger::Validate(Engine::RuleReport& report) const {
    // The ride follows the rope in the zone's space: a scale of 0 stops it, a negative one turns it back.
    const Engine::Transform& zone = GetTransform();
    const glm::vec3 scale = zone.LocalScale();
    if (!(scale.x > 0.0f && scale.y > 0.0f && scale.z > 0.0f))
        report.Refuse("scale", fmt::format("a rope zone's scale is above 0 on every axis, got [{}, {}, {}]", scale.x, scale.y, scale.z),
                      static_cast<const Engine::Component*>(&zone));
    const auto* rope = GetGameObject().Get<Engine::Splines::SplineComponent>();
    if (!rope) {
        report.Refuse("", "a rope zone needs its rope: a Spline on its object");
    } else if (rope->Points().size() < 2) {
        report.Refuse("points", fmt::format("a rope has two points or more, this one has {}", rope->Points().size()),
                      static_cast<const Engine::Component*>(rope));
    }
}

}  // namespace Quib::Interactive
