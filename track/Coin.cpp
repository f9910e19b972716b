/*
 * Runs a coin from its endless bob to its taking. The tween starts on creation and is stopped on
 * destruction, so being taken and being removed in any other way end it by the same path. Taking
 * works in a fixed order: the burst is moved out of the coin, the cost is published, and the
 * coin's object is destroyed last.
 */
#include "track/Coin.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/fx/components/ParticleSystemComponent.h"
#include "engine/tween/components/TweenFields.h"
#include "kit/bus/CollectiblesMessages.h"
#include "kit/bus/MessageExtension.h"
#include "kit/sketch/SketchAreas.h"

namespace Quib::Collectibles {

void Coin::Register(Engine::TypeRegistry& types) {
    types.Component<Coin>("Coin")
        .Field("cost", &Coin::cost)
        .Field("particleOfDestruction", &Coin::particleOfDestruction)
        .Field("positionOffsetY", &Coin::positionOffsetY)
        .Field("duration", &Coin::duration, Engine::AtLeast{0})
        .Field("ease", &Coin::ease);
}

void Coin::OnCreate() {
    // The burst is optional: with no reference set, both this step and the effect in Take are
    // skipped.
    if (Engine::Fx::ParticleSystemComponent* burst = particleOfDestruction.Get()) GetRuntime().Prepare(burst->GetGameObject());
    Engine::Transform& t = GetTransform();
    // The lower end is worked out once, from the height at creation: a coin placed at 1.5 with an
    // offset of 1 moves between 1.5 and 0.5.
    tween = Engine::Tweens::Tween::PositionY(t, t.Position().y - positionOffsetY, duration)
                .SetEase(ease)
                .SetLoops(-1, Engine::Tweens::LoopType::Yoyo);
}

void Coin::OnDestroy() {
    // The tween writes to this coin's transform, so it must not run on after the coin.
    if (tween.IsPlaying()) tween.Kill(false);
}

void Coin::Take() {
    // The burst, prepared at load, leaves the coin for the coin's place and outlives it.
    if (Engine::Fx::ParticleSystemComponent* burst = particleOfDestruction.Get()) {
        Engine::Transform& t = burst->GetTransform();
        t.SetParent(GetTransform().Parent(), false);
        // Set after the change of parent, so that whatever the move did to the position is
        // overwritten.
        t.SetPosition(GetTransform().Position());
        burst->GetGameObject().SetActive(true);
        burst->Play();
    }
    Zelmaron::MessageExtension::Publish(Message::AddCoinsMessage(cost));
    GetRuntime().Destroy(GetGameObject());
}


void Coin::Sketch(Zelmaron::Sketch::TrackSketch& sketch) const {
    using namespace Zelmaron::Sketch;
    sketch.Add({.legend = "coin", .shape = Shape::Dots, .layer = Layer::Loose, .points = {Ground(GetTransform())},
                .fill = Rgb(0xffca28), .edge = Rgb(0x8d6e00), .least = 3.0f});
    sketch.Choice(GetTransform().Position().z);
}

}  // namespace Quib::Collectibles
