/*
 * A coin that bobs on an endless tween from its creation and, once taken, leaves a particle burst
 * behind, publishes its cost and destroys itself.
 */
#include "track/Coin.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/fx/components/ParticleSystemComponent.h"
#include "engine/tween/components/TweenFields.h"
#include "kit/bus/CollectiblesMessages.h"
#include "kit/bus/MessageExtension.h"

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
    Engine::Transform& t = GetTransform();
    // At y 1 with an offset of 0.25 the coin swings between 1 and 0.75; -1 repeats without end.
    tween = Engine::Tweens::Tween::PositionY(t, t.Position().y - positionOffsetY, duration)
                .SetEase(ease)
                .SetLoops(-1, Engine::Tweens::LoopType::Yoyo);
}

void Coin::OnDestroy() {
    // The endless tween moves this coin's transform, so it must not outlive it.
    if (tween.IsPlaying()) tween.Kill(false);
}

void Coin::Take() {
    if (Engine::Fx::ParticleSystemComponent* burst = particleOfDestruction.Get()) {
        // The burst plays on a separate copy, so destroying the coin below doesn't cut it short.
        Engine::GameObject& copy = GetRuntime().Copy(burst->GetGameObject(), nullptr, false);
        copy.GetTransform().SetPosition(GetTransform().Position());
        copy.SetActive(true);
        if (auto* system = copy.Get<Engine::Fx::ParticleSystemComponent>()) system->Play();
    }
    Zelmaron::MessageExtension::Publish(Message::AddCoinsMessage(cost));
    GetRuntime().Destroy(GetGameObject());
}

}  // namespace Quib::Collectibles
