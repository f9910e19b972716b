/*
 * Gives callers one method per action, so that parameter hashes and the choice of clearing older
 * triggers stay inside the component.
 */
#pragma once
// Translates the hero's moments into parameters of its model's animation controller.
#include "engine/core/Component.h"

namespace Engine {
class TypeRegistry;
namespace Anim {
class Animator;
}
}  // namespace Engine

namespace Quib::Hero {

class HeroAnimator final : public Engine::Component {
public:
    static void Register(Engine::TypeRegistry& types);

    static const int FastJumpTrigger;
    static const int SlowJumpTrigger;
    static const int WalkTrigger;
    static const int SewTrigger;
    static const int CutTrigger;
    static const int FinishDanceTrigger;
    static const int DeathTrigger;
    // A bool, unlike the triggers above: it holds its value until Fly is called with the other
    // one.
    static const int FlyBool;

    void FastJump();
    void SlowJump();
    void Walk();
    void Sew();
    void Cut();
    void FinishDance();
    void Death();
    void Fly(bool state);

protected:
    void OnCreate() override;

private:
    // With `resetFirst` the new trigger replaces waiting ones; without it they queue side by side.
    void Set(int trigger, bool resetFirst);

    Engine::Ref<Engine::Anim::Animator> _animator;
};

}  // namespace Quib::Hero
