/*
 * A pick-up that feeds the hero's stack. From creation it listens on the bus for the stack, and
 * when taken it adds its threads, frees its effect, goes inactive and then publishes its value.
 * Stack and effect may each be missing at that moment: the step that needs one is skipped and the
 * others still run.
 */
#include "track/CollectibleThread.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "flow/effects/ParticleEffectSwitch.h"
#include "kit/bus/CollectiblesMessages.h"
#include "kit/bus/MessageExtension.h"
#include "stack/HeroStack.h"
#include "kit/sketch/SketchAreas.h"
#include "stack/HeroStackLinkMessage.h"

namespace Quib::Collectibles {

void CollectibleThread::Register(Engine::TypeRegistry& types) {
    types.Component<CollectibleThread>("CollectibleThread").Field("value", &CollectibleThread::value, Engine::Range{0, 1000});
}

void CollectibleThread::OnCreate() {
    _effect = Engine::Ref<Zelmaron::Effects::ParticleEffectSwitch>(GetInChildren<Zelmaron::Effects::ParticleEffectSwitch>());
    // The subscription stays open, so a later link message replaces the stack held so far.
    Disposables().Add(Zelmaron::MessageExtension::Receive<Message::HeroStackLinkMessage>().Subscribe(
        [this](const Message::HeroStackLinkMessage& message) { _heroStack = Engine::Ref<Hero::HeroStack>(message.Stack()); }));
}

void CollectibleThread::Take() {
    if (Hero::HeroStack* stack = _heroStack.Get()) stack->AddThread(value);
    // Detaching has to come before the deactivation below, or the effect would go inactive with
    // its parent.
    if (Zelmaron::Effects::ParticleEffectSwitch* effect = _effect.Get()) effect->DetachFromParent().Play();
    GetGameObject().SetActive(false);
    // Carries the configured value, not the threads that fitted: with a value of 10 and room for
    // 4, the message still says 10.
    Zelmaron::MessageExtension::Publish(Message::ThreadCollectedMessage(value));
}


void CollectibleThread::Sketch(Zelmaron::Sketch::TrackSketch& sketch) const {
    using namespace Zelmaron::Sketch;
    sketch.Add({.legend = "loose thread", .shape = Shape::Dots, .layer = Layer::Loose, .points = {Ground(GetTransform())},
                .fill = Rgb(0xf06292), .edge = kWhite, .least = 3.8f});
    sketch.Choice(GetTransform().Position().z);
}

}  // namespace Quib::Collectibles
