#pragma once
// Designer settings of a rope zone for level tools (how far from the rope's end to look for the
// road it lands on); it does nothing at run time. Its content rule holds the zone to a rope the
// hero can ride: a spline of two points or more, in a space of positive scale.
#include "engine/core/Component.h"
#include "kit/sketch/TrackSketch.h"

namespace Engine {
class RuleReport;
class TypeRegistry;
}  // namespace Engine

namespace Quib::Interactive {

class RopeZoneEndPointPositionChanger final : public Engine::Component, public Zelmaron::Sketch::ITrackPiece {
public:
    static void Register(Engine::TypeRegistry& types);
    void Sketch(Zelmaron::Sketch::TrackSketch& sketch) const override;

    bool ShowLog() const { return showLog; }
    float RoadSearchRadius() const { return roadSearchRadius; }
    void Validate(Engine::RuleReport& report) const;

private:
    bool showLog = false;
    float roadSearchRadius = 0.0f;
};

}  // namespace Quib::Interactive
