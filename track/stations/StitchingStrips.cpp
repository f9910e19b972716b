/*
 * Runs one stitch point in two stages. Creation gathers the collider and animators and listens for
 * the message that carries the hero's stack; that message arms the contact point, and the hero's
 * touch then plays the effect, closes the strips and takes threads from that same stack. Until a
 * stack has arrived, touching the point does nothing.
 */
#include "track/stations/StitchingStrips.h"

#include "engine/anim/components/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/fx/components/ParticleSystemComponent.h"
#include "engine/log/Log.h"
#include "engine/physics/components/Collider.h"
#include "kit/bus/CollectiblesMessages.h"
#include "kit/bus/MessageExtension.h"
#include "stack/HeroStack.h"
#include "stack/HeroStackLinkMessage.h"
#include "hero/HeroContact.h"

namespace Quib::Interactive {

using Engine::Physics::Collider;

const int StitchingStrips::Stitching = Engine::Anim::Animator::StringToHash("Stitching");

void StitchingStrips::Register(Engine::TypeRegistry& types) {
    types.Component<StitchingStrips>("StitchingStrips")
        .Field("particle", &StitchingStrips::particle)
        .Field("threadValue", &StitchingStrips::threadValue);
}

void StitchingStrips::OnCreate() {
    _colliderPoint = Engine::Ref<Collider>(GetInChildren<Collider>());
    if (Engine::Fx::ParticleSystemComponent* effect = particle.Get()) GetRuntime().Prepare(effect->GetGameObject());
    for (Engine::Anim::Animator* animator : GetGameObject().GetAllInChildren<Engine::Anim::Animator>()) _animators.emplace_back(animator);
    if (!_colliderPoint) Engine::Log::Errorf("StitchingStrips on '{}': no contact point (collider)", GetGameObject().Name());
    Disposables().Add(Zelmaron::MessageExtension::Receive<Collectibles::Message::HeroStackLinkMessage>().Subscribe(
        [this](const Collectibles::Message::HeroStackLinkMessage& m) {
            // A message without a stack arms nothing, and the strip goes on listening.
            if (m.Stack()) Arm(*m.Stack());
        }));
}

// A strip without a collider has only logged its error in OnCreate, so this returns early and the
// strip stays inert.
void StitchingStrips::Arm(Hero::HeroStack& stack) {
    Collider* point = _colliderPoint.Get();
    if (!point) return;
    // The hero filter stands before First, so another object's touch does not use up the single
    // shot. The stack is held as a Ref and looked up again at the touch, which may come long after
    // the message.
    Disposables().Add(point->OnTriggerEnter().Where(&Hero::IsHero).First().Subscribe(
        [this, s = Engine::Ref<Hero::HeroStack>(&stack)](Collider*) { Stitch(s.Get()); }));
}

void StitchingStrips::Stitch(Hero::HeroStack* stack) {
    Collider* point = _colliderPoint.Get();
    if (!point) return;
    // The effect, prepared at load and inactive until now, plays at the contact point.
    if (Engine::Fx::ParticleSystemComponent* effect = particle.Get()) {
        // The effect is moved before it is switched on, so that it does not start at its old
        // place.
        effect->GetTransform().SetPosition(point->GetTransform().Position());
        effect->GetGameObject().SetActive(true);
    }
    for (const auto& animator : _animators) {
        if (Engine::Anim::Animator* a = animator.Get()) a->SetTrigger(Stitching);
    }
    // The point goes only after its position has been read for the effect.
    GetRuntime().Destroy(point->GetGameObject());
    // One TryRemove per thread: a threadValue of 3 makes three attempts, whatever each returns,
    // while zero or a null stack charges nothing.
    for (int i = 0; i < threadValue && stack; ++i) stack->TryRemove();
    Engine::Log::Infof("stitching strip '{}' stitched, {} threads left", GetGameObject().Name(), stack ? stack->CurrentStackCount() : 0);
}

}  // namespace Quib::Interactive
