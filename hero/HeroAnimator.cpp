/*
 * Sends the hero's actions to an Animator as hashed parameters. OnCreate fetches the Animator from
 * the hero's object; after that the trigger methods go through Set, while Fly writes its bool
 * directly. Both routes do nothing when there is no live Animator.
 */
#include "hero/HeroAnimator.h"

#include "engine/core/TypeRegistry.h"
#include "engine/anim/components/Animator.h"
#include "kit/util/AnimatorExtensions.h"

namespace Quib::Hero {

using Engine::Anim::Animator;

// Each name is hashed once here, so a call passes an int and no string work happens during play.
const int HeroAnimator::FastJumpTrigger = Animator::StringToHash("FastJumpTrigger");
const int HeroAnimator::SlowJumpTrigger = Animator::StringToHash("SlowJumpTrigger");
const int HeroAnimator::WalkTrigger = Animator::StringToHash("WalkTrigger");
const int HeroAnimator::SewTrigger = Animator::StringToHash("SewTrigger");
const int HeroAnimator::CutTrigger = Animator::StringToHash("CutTrigger");
const int HeroAnimator::FinishDanceTrigger = Animator::StringToHash("FinishDanceTrigger");
const int HeroAnimator::DeathTrigger = Animator::StringToHash("DeathTrigger");
const int HeroAnimator::FlyBool = Animator::StringToHash("FlyBool");

void HeroAnimator::Register(Engine::TypeRegistry& types) { types.Component<HeroAnimator>("HeroAnimator"); }

void HeroAnimator::OnCreate() { _animator = Engine::Ref<Animator>(Get<Animator>()); }

void HeroAnimator::Set(int trigger, bool resetFirst) {
    Animator* animator = _animator.Get();
    if (!animator) return;
    // Clears triggers still waiting to be consumed, so an older request can't start its transition
    // after this one. FastJump, SlowJump and FinishDance skip this and leave waiting triggers in
    // place.
    if (resetFirst) Zelmaron::Extension::Runtime::AnimatorExtensions::ResetAllTriggers(*animator);
    animator->SetTrigger(trigger);
}

void HeroAnimator::FastJump() { Set(FastJumpTrigger, false); }
void HeroAnimator::SlowJump() { Set(SlowJumpTrigger, false); }
void HeroAnimator::Walk() { Set(WalkTrigger, true); }
void HeroAnimator::Sew() { Set(SewTrigger, true); }
void HeroAnimator::Cut() { Set(CutTrigger, true); }
void HeroAnimator::FinishDance() { Set(FinishDanceTrigger, false); }
void HeroAnimator::Death() { Set(DeathTrigger, true); }

void HeroAnimator::Fly(bool state) {
    Animator* animator = _animator.Get();
    if (!animator) return;
    // Pending triggers are dropped for both values of `state`, so taking off and landing each
    // start without leftovers.
    Zelmaron::Extension::Runtime::AnimatorExtensions::ResetAllTriggers(*animator);
    animator->SetBool(FlyBool, state);
}

}  // namespace Quib::Hero
