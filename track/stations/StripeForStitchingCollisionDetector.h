#pragma once
// Marks a stitching stretch: every entry and exit of the hero through its trigger volume (the
// first collider on its object) is announced as a ForStitching stripe contact.
#include "engine/core/Component.h"
#include "kit/sketch/TrackSketch.h"

namespace Engine {
class TypeRegistry;
}

namespace Quib::Interactive {

class StripeForStitchingCollisionDetector final : public Engine::Component, public Zelmaron::Sketch::ITrackPiece {
public:
    static void Register(Engine::TypeRegistry& types);
    void Sketch(Zelmaron::Sketch::TrackSketch& sketch) const override;
    int Id() const { return _id; }

protected:
    void OnCreate() override;

private:
    int _id = 0;
};

}  // namespace Quib::Interactive
