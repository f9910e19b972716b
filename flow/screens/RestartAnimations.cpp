#include "flow/screens/RestartAnimations.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/components/TweenAnimation.h"

namespace Zelmaron::HUD::Runtime {

using Engine::Tweens::TweenAnimation;

void RestartAnimations::Register(Engine::TypeRegistry& types) { types.Component<RestartAnimations>("RestartAnimations"); }

// The object's tween animations, met where they are: nothing is kept or allocated.
template <class F>
void RestartAnimations::ForEachTween(F&& f) {
    for (const auto& component : GetGameObject().Components()) {
        auto* tween = dynamic_cast<TweenAnimation*>(component.get());
        if (tween && !tween->IsDestroyed()) f(*tween);
    }
}

void RestartAnimations::OnEnable() {
    ForEachTween([](TweenAnimation& t) { t.Rewind(); });
    TickOn(Engine::Tick::Update);
}

// Play() starts a rewound tween and does nothing while it runs; once every tween has finished
// nothing is left to do until the next enable.
void RestartAnimations::OnUpdate() {
    bool running = false;
    ForEachTween([&running](TweenAnimation& t) {
        t.Play();
        running = running || !t.IsFinished();
    });
    if (!running) TickOff(Engine::Tick::Update);
}

}  // namespace Zelmaron::HUD::Runtime
