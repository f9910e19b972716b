#pragma once
// A trigger zone that asks for slow motion while the player is inside: each enable arms one
// reaction to the player's first entry (slow motion) and one to its first exit (normal speed).
// The player is whatever collider is on `playerLayer` (12 by default; a level whose hero is on
// another layer, as the game's hero on layer 6, sets it).
#include "engine/core/Component.h"
#include "engine/rx/SubscriptionBag.h"
#include "kit/sketch/TrackSketch.h"

namespace Engine {
class TypeRegistry;
}

namespace Zelmaron::SlowMotion {

class SlowMotionInZone final : public Engine::Component, public Zelmaron::Sketch::ITrackPiece {
public:
    static constexpr float DefaultTimeScale = 1.0f;
    static constexpr int PlayerLayer = 12;

    static void Register(Engine::TypeRegistry& types);
    void Sketch(Zelmaron::Sketch::TrackSketch& sketch) const override;

protected:
    void OnEnable() override;
    void OnDestroy() override { _disposable.Clear(); }

private:
    void Report(bool state) const;

    bool useDefaultSettings = false;
    float targetTimeScale = 0.1f;
    int playerLayer = PlayerLayer;
    Engine::Rx::SubscriptionBag _disposable;
};

}  // namespace Zelmaron::SlowMotion
