#pragma once
// A loose thread: taken, it adds `value` threads to the hero's stack (within its capacity), plays
// its pick-up effect, which it lets go of first so that the effect outlives it, and goes inactive.
// The stack is the one last announced on the bus after the thread was created.
#include "engine/core/Component.h"
#include "hero/ICollectibles.h"
#include "kit/sketch/TrackSketch.h"

namespace Engine {
class TypeRegistry;
}
namespace Zelmaron::Effects {
class ParticleEffectSwitch;
}
namespace Quib::Hero {
class HeroStack;
}

namespace Quib::Collectibles {

class CollectibleThread final : public Engine::Component, public Zelmaron::Sketch::ITrackPiece, public ICollectibles {
public:
    static void Register(Engine::TypeRegistry& types);
    void Sketch(Zelmaron::Sketch::TrackSketch& sketch) const override;

    int Value() const { return value; }
    void Take() override;

protected:
    void OnCreate() override;

private:
    int value = 1;
    Engine::Ref<Zelmaron::Effects::ParticleEffectSwitch> _effect;
    Engine::Ref<Hero::HeroStack> _heroStack;
};

}  // namespace Quib::Collectibles
