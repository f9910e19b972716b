/*
 * Runs a hole from joining its stripe to its destruction. Creation enlists it with the stripe and
 * waits for the stack's announcement, which leads to Arm. From then on a hero's touch goes to
 * Collect and a roll message goes straight to HoleDestroy. Both ends share the _gone flag, but
 * only Collect adds threads and takes the hole off the stripe's list.
 */
#include "track/stations/HoleInStripe.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Log.h"
#include "engine/physics/components/Collider.h"
#include "flow/effects/ParticleEffectSwitch.h"
#include "kit/bus/CollectiblesMessages.h"
#include "kit/bus/InteractiveMessages.h"
#include "kit/bus/MessageExtension.h"
#include "stack/HeroStack.h"
#include "stack/HeroStackLinkMessage.h"
#include "hero/HeroContact.h"
#include "track/stations/HolesStripe.h"
#include "track/stations/RollingStripeMessage.h"

namespace Quib::Interactive {

using Engine::Physics::Collider;
using Zelmaron::MessageExtension;

void HoleInStripe::Register(Engine::TypeRegistry& types) {
    types.Component<HoleInStripe>("HoleInStripe")
        .Field("particle", &HoleInStripe::particle)
        .Field("hole", &HoleInStripe::hole)
        .Field("threadValue", &HoleInStripe::threadValue);
}

void HoleInStripe::OnCreate() {
    _stripe = Engine::Ref<HolesStripe>(GetInParents<HolesStripe>());
    if (HolesStripe* stripe = _stripe.Get()) {
        stripe->Add(*this);
    } else {
        Engine::Log::Errorf("HoleInStripe on '{}': no HolesStripe on its object or above", GetGameObject().Name());
    }
    // First keeps a repeated announcement from arming the hole twice, which would subscribe it to
    // the same contact twice.
    Disposables().Add(MessageExtension::Receive<Collectibles::Message::HeroStackLinkMessage>().First().Subscribe(
        [this](const Collectibles::Message::HeroStackLinkMessage& m) {
            if (m.Stack()) Arm(*m.Stack());
        }));
}

// The two subscriptions are independent: a hole without a collider cannot be collected but can
// still be rolled over.
void HoleInStripe::Arm(Hero::HeroStack& stack) {
    Engine::Transform* h = hole.Get();
    Collider* contact = h ? h->GetGameObject().Get<Collider>() : nullptr;
    if (!contact) {
        Engine::Log::Errorf("HoleInStripe on '{}': its hole has no collider; it cannot be collected", GetGameObject().Name());
    } else {
        // The stack is captured as a Ref and looked up at the touch, so Collect has to cope with
        // null.
        Disposables().Add(contact->OnTriggerEnter().Where(&Hero::IsHero).Subscribe(
            [this, s = Engine::Ref<Hero::HeroStack>(&stack)](Collider*) { Collect(s.Get()); }));
    }
    Disposables().Add(MessageExtension::Receive<Message::RollingStripeMessage>()
                          .Where([this](const Message::RollingStripeMessage& m) { return m.HoleInStripe == this; })
                          .First()
                          .Subscribe([this](const Message::RollingStripeMessage&) {
                              Engine::Log::Infof("hole '{}' rolled over", GetGameObject().Name());
                              HoleDestroy();
                          }));
}

void HoleInStripe::Collect(Hero::HeroStack* stack) {
    // Destruction waits for the end of the frame; a hole gives once and nothing after a roll.
    if (_gone) return;
    // Without a stack the hole still plays its effect and vanishes; the log then reports 0
    // threads.
    if (stack) stack->AddThread(threadValue);
    Engine::Log::Infof("hole '{}' collected: {} threads", GetGameObject().Name(), stack ? stack->CurrentStackCount() : 0);
    // Detached before the destruction below, which would take along an effect parented under the
    // hole.
    if (Zelmaron::Effects::ParticleEffectSwitch* effect = particle.Get()) effect->DetachFromParent().Play();
    // This may publish the perfect at once, if it was the last listed hole; the threads have been
    // added by then.
    if (HolesStripe* stripe = _stripe.Get()) stripe->Remove(*this);
    HoleDestroy();
}

void HoleInStripe::HoleDestroy() {
    _gone = true;
    if (Engine::Transform* h = hole.Get()) GetRuntime().Destroy(h->GetGameObject());
    GetRuntime().Destroy(*this);
}

}  // namespace Quib::Interactive
