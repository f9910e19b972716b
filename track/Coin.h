#pragma once
// A coin: bobs between its placed height and `positionOffsetY` below it, `duration` seconds each
// way, for as long as it waits. Taken, it leaves its burst (prepared at load) at its place, where
// the burst plays on its own, announces `cost` with AddCoinsMessage and is destroyed; the bob ends
// with it.
#include "engine/core/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/components/Tween.h"
#include "hero/ICollectibles.h"
#include "kit/sketch/TrackSketch.h"

namespace Engine {
class TypeRegistry;
namespace Fx {
class ParticleSystemComponent;
}
}  // namespace Engine

namespace Quib::Collectibles {

class Coin final : public Engine::Component, public Zelmaron::Sketch::ITrackPiece, public ICollectibles {
public:
    static void Register(Engine::TypeRegistry& types);
    void Sketch(Zelmaron::Sketch::TrackSketch& sketch) const override;

    int Cost() const { return cost; }
    bool IsBobbing() const { return tween.IsPlaying(); }
    void Take() override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    int cost = 1;
    Engine::Ref<Engine::Fx::ParticleSystemComponent> particleOfDestruction;
    float positionOffsetY = 1.0f;
    float duration = 1.0f;
    Engine::Tweens::Ease ease = Engine::Tweens::Ease::Linear;
    Engine::Tweens::Tween tween;
};

}  // namespace Quib::Collectibles
