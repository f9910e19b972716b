#include "flow/screens/RestartAnimations.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/components/TweenAnimation.h"

namespace Zelmaron::HUD::Runtime {

using Engine::Tweens::TweenAnimation;

void RestartAnimations::Register(Engine::TypeRegistry& types) { types.Component<RestartAnimations>("RestartAnimations"); }

void RestartAnimations::OnCreate() {
    std::vector<TweenAnimation*> found;
    GetGameObject().GetAll<TweenAnimation>(found);
    for (TweenAnimation* tween : found) _tweenAnimation.emplace_back(tween);
}

void RestartAnimations::OnEnable() {
    for (const auto& tween : _tweenAnimation) {
        if (TweenAnimation* t = tween.Get()) t->Rewind();
    }
    TickOn(Engine::Tick::Update);
}

// Play() starts a rewound tween and does nothing while it runs; once every tween has finished
// nothing is left to do until the next enable.
void RestartAnimations::OnUpdate() {
    bool running = false;
    for (const auto& tween : _tweenAnimation) {
        TweenAnimation* t = tween.Get();
        if (!t) continue;
        t->Play();
        running = running || !t->IsFinished();
    }
    if (!running) TickOff(Engine::Tick::Update);
}

}  // namespace Zelmaron::HUD::Runtime
