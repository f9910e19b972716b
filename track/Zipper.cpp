/*
 * Holds an animation at speed 0 from creation and lets the hero's first touch release it. OnCreate
 * finds the animator and makes the subscription; Fire is its only reaction. The boost leaves as a
 * message, so nothing here reaches into the hero's movement.
 */
#include "track/Zipper.h"

#include "engine/anim/components/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Log.h"
#include "engine/physics/components/Collider.h"
#include "hero/HeroContact.h"
#include "kit/bus/InteractiveMessages.h"
#include "kit/bus/MessageExtension.h"
#include "kit/sketch/SketchAreas.h"

namespace Quib::Interactive {

using Engine::Physics::Collider;

void Zipper::Register(Engine::TypeRegistry& types) {
    types.Component<Zipper>("Zipper")
        .Field("animationSpeed", &Zipper::animationSpeed)
        .Field("accelerationForHero", &Zipper::accelerationForHero)
        .Field("accelerationDuration", &Zipper::accelerationDuration)
        .Field("colliderZipper", &Zipper::colliderZipper);
}

void Zipper::OnCreate() {
    _animator = Engine::Ref<Engine::Anim::Animator>(GetInChildren<Engine::Anim::Animator>());
    // A zipper without an animator is accepted silently: Fire checks again and still publishes the
    // boost.
    if (Engine::Anim::Animator* animator = _animator.Get()) animator->SetSpeed(0.0f);
    Collider* collider = colliderZipper.Get();
    if (!collider) {
        Engine::Log::Errorf("Zipper on '{}': no colliderZipper; it never fires", GetGameObject().Name());
        return;
    }
    // Where has to stand before First: the other way round, a passing body that is not the hero
    // would use up the single firing.
    Disposables().Add(collider->OnTriggerEnter().Where(&Hero::IsHero).First().Subscribe([this](Collider*) { Fire(); }));
}

void Zipper::Fire() {
    if (Engine::Anim::Animator* animator = _animator.Get()) animator->SetSpeed(animationSpeed);
    Zelmaron::MessageExtension::Publish(Message::AccelerationMessage(accelerationForHero, accelerationDuration));
}


void Zipper::Sketch(Zelmaron::Sketch::TrackSketch& sketch) const {
    using namespace Zelmaron::Sketch;
    // The drawn area is looked up from the zipper's own object, not from colliderZipper.
    const Area area = ColliderArea(GetGameObject());
    sketch.Add({.legend = "zipper (speed-up)", .shape = Shape::Chevrons, .layer = Layer::Zipper, .min = area.min, .max = area.max,
                .fill = Rgb(0x29b6f6), .least = 8.0f});
}

}  // namespace Quib::Interactive
