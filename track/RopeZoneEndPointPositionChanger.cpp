/*
 * Checks a rope zone's content and draws the zone on the level sketch. Validate reports what makes
 * a rope unusable, but Sketch does not rely on it: it tests for the spline and its points itself,
 * so a zone that the rule refuses can still be drawn. Validate accepts a rope only on the zone's
 * own object, while Sketch also looks for one below it.
 */
#include "track/RopeZoneEndPointPositionChanger.h"
#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/io/RuleReport.h"
#include "engine/spline/components/SplineComponent.h"
#include "kit/sketch/SketchAreas.h"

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
    // Written as a negated "all above 0" so that a NaN on any axis is refused too; testing for
    // values at or below 0 would let it through. The finding is reported against the transform,
    // which owns the scale.
    if (!(scale.x > 0.0f && scale.y > 0.0f && scale.z > 0.0f))
        report.Refuse("scale", fmt::format("a rope zone's scale is above 0 on every axis, got [{}, {}, {}]", scale.x, scale.y, scale.z),
                      static_cast<const Engine::Component*>(&zone));
    // A bad scale does not end the check, so one run can report both the scale and the rope.
    const auto* rope = GetGameObject().Get<Engine::Splines::SplineComponent>();
    if (!rope) {
        report.Refuse("", "a rope zone needs its rope: a Spline on its object");
    } else if (rope->Points().size() < 2) {
        report.Refuse("points", fmt::format("a rope has two points or more, this one has {}", rope->Points().size()),
                      static_cast<const Engine::Component*>(rope));
    }
}


// The band the hero may steer in along the rope, and the rope itself.
void RopeZoneEndPointPositionChanger::Sketch(Zelmaron::Sketch::TrackSketch& sketch) const {
    using namespace Zelmaron::Sketch;
    // 48 steps make 49 samples, from fraction 0 to fraction 1, so both ends of the rope are
    // included.
    constexpr int kSamples = 48;
    constexpr glm::vec4 kRope = Rgb(0x4e342e);
    const Engine::GameObject& object = GetGameObject();
    Area zone = ColliderArea(object);
    const auto* spline = object.Get<Engine::Splines::SplineComponent>();
    if (!spline) spline = object.GetInChildren<Engine::Splines::SplineComponent>(true);
    Mark rope{.legend = "rope zone", .shape = Shape::Line, .layer = Layer::Rope, .fill = kRope, .least = 3.0f};
    // Without points nothing is sampled: the rope mark stays empty and the band keeps the
    // collider's area.
    if (spline && !spline->Points().empty()) {
        for (int i = 0; i <= kSamples; ++i) {
            const glm::vec3 p = spline->World().AtFraction(static_cast<float>(i) / kSamples).position;
            // The sketch is seen from above: world x stays x, world z becomes the mark's y, and
            // the height is dropped.
            rope.points.push_back({p.x, p.z});
            // Each sample joins as an area of no size, which widens the zone where the rope swings
            // out past the collider.
            zone = Union(zone, {{p.x, p.z}, {p.x, p.z}});
        }
    }
    Mark band{.legend = "rope zone", .layer = Layer::Rope, .min = zone.min, .max = zone.max, .fill = Rgb(0xbcaaa4, 0.22f),
              .edge = Rgb(0xbcaaa4), .tag = "ROPE"};
    if (rope.points.size() >= 2) {
        // Across the zone's width, from the rope's start to its end.
        const float half = std::max(zone.max.x - zone.min.x, 1.0f) * 0.5f, middle = (zone.max.x + zone.min.x) * 0.5f;
        // The width comes from the zone and the length from the rope. A zone from x -2 to 4 has
        // its middle at 1 and a half width of 3; one narrower than 1 is widened to 1 about its
        // middle.
        band.min = {middle - half, rope.points.front().y};
        band.max = {middle + half, rope.points.back().y};
    }
    sketch.Add(std::move(band));
    // Both marks are moved into the sketch, so neither may be read after its call.
    if (rope.points.size() >= 2) sketch.Add(std::move(rope));
    sketch.Choice(GetTransform().Position().z);
}

}  // namespace Quib::Interactive
