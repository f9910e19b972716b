#pragma once
// An obstacle with a designer-set price and no reaction of its own.
#include "engine/core/Component.h"
#include "hero/IObstacle.h"
#include "kit/sketch/TrackSketch.h"

namespace Engine {
class TypeRegistry;
}

namespace Quib::Interactive {

class SimpleObstacle final : public Engine::Component, public Zelmaron::Sketch::ITrackPiece, public IObstacle {
public:
    static void Register(Engine::TypeRegistry& types);
    void Sketch(Zelmaron::Sketch::TrackSketch& sketch) const override;

    Engine::Transform& Transform() const override { return GetTransform(); }
    int Value() const override { return value; }
    void DoOnCollision() override {}

private:
    int value = 0;
};

}  // namespace Quib::Interactive
