/*
 * Plays part of a roll animation when something on the hero's layer first touches the stripe.
 * OnCreate freezes the animator and subscribes to the contact; Roll measures the distances, shifts
 * the stripe, times the animation through RollDuration and tells the hole above. Distances are
 * taken along the world x axis only.
 */
#include "track/stations/RollingStripe.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/components/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Log.h"
#include "engine/physics/components/Collider.h"
#include "kit/bus/InteractiveMessages.h"
#include "kit/bus/MessageExtension.h"
#include "kit/collision/Layers.h"
#include "kit/time/Timer.h"
#include "track/stations/HoleInStripe.h"
#include "track/stations/RollingStripeMessage.h"
#include "track/stations/StationSketch.h"

namespace Quib::Interactive {

using Engine::Physics::Collider;

// The bound on rollingSpeed matters because RollDuration divides by it.
void RollingStripe::Register(Engine::TypeRegistry& types) {
    types.Component<RollingStripe>("RollingStripe")
        .Field("point", &RollingStripe::point)
        .Field("stripe", &RollingStripe::stripe)
        .Field("rollingSpeed", &RollingStripe::rollingSpeed, Engine::Above{0});
}

// Scales the clip's playing time by the share of the distance not yet covered. With full 4, near
// 1, clip 2 and speed 10 that is 3/4 of 0.2, so 0.15 seconds. A near of 4 gives 0, and a near of 5
// would give -0.05, which the max turns into 0. The negated test on full also catches NaN.
double RollingStripe::RollDuration(float full, float near, float clip, float rollingSpeed) {
    // A stripe already on its point, or touched beyond its own distance, has nothing left to run.
    if (!(full > 0.0f)) return 0.0;
    return std::max(0.0, static_cast<double>((full - near) / full * (clip / rollingSpeed)));
}

void RollingStripe::OnCreate() {
    _animator = Engine::Ref<Engine::Anim::Animator>(GetInChildren<Engine::Anim::Animator>());
    if (Engine::Anim::Animator* animator = _animator.Get()) {
        animator->SetSpeed(0.0f);
    } else {
        Engine::Log::Errorf("RollingStripe on '{}': no animator; it cannot roll", GetGameObject().Name());
    }
    Collider* contact = stripe ? stripe->GetGameObject().GetInChildren<Collider>() : nullptr;
    if (!contact || !point) {
        Engine::Log::Errorf("RollingStripe on '{}': it needs a point and a stripe with a collider", GetGameObject().Name());
        return;
    }
    // The test here is the collider's layer, not a HeroMover as for the hole itself. It precedes
    // First, so other layers do not use up the one roll.
    Disposables().Add(contact->OnTriggerEnter()
                          .Where([](Collider* other) { return other->GetGameObject().Layer() == Zelmaron::Collision::Layers::HeroLayer; })
                          .First()
                          .Subscribe([this](Collider* other) { Roll(*other); }));
}

void RollingStripe::Roll(Collider& other) {
    Engine::Transform* s = stripe.Get();
    Engine::Transform* p = point.Get();
    if (!s || !p) return;
    // Both distances are read before the stripe is moved below, since full depends on its
    // position.
    const float full = std::abs(s->Position().x - p->Position().x);
    const float near = std::abs(other.GetTransform().Position().x - p->Position().x);
    s->SetLocalPosition(s->LocalPosition() + glm::vec3(-near, 0.0f, 0.0f));
    Engine::Anim::Animator* animator = _animator.Get();
    // Without an animator the clip counts as 0 and so does the duration; the stripe still shifts
    // and the message still goes out.
    const float clip = animator ? animator->CurrentClipLength(0) : 0.0f;
    // The callbacks get copies of the reference and the speed, not this stripe, and look the
    // animator up again when they run.
    const auto animatorRef = _animator;
    const float speed = rollingSpeed;
    Zelmaron::Misc::Runtime::Timer::RunBeforeAndAfter(
        RollDuration(full, near, clip, speed),
        [animatorRef, speed] {
            if (Engine::Anim::Animator* a = animatorRef.Get()) a->SetSpeed(speed);
        },
        [animatorRef] {
            if (Engine::Anim::Animator* a = animatorRef.Get()) a->SetSpeed(0.0f);
        },
        *this);
    // With no hole above, the message carries null, which matches no hole because each compares it
    // with its own address.
    Zelmaron::MessageExtension::Publish(Message::RollingStripeMessage(GetInParents<HoleInStripe>()));
}


void RollingStripe::Sketch(Zelmaron::Sketch::TrackSketch& sketch) const {
    SketchStation(GetGameObject(), "rolling stripe", "ROLL", Zelmaron::Sketch::Rgb(0xef6c00), sketch);
}

}  // namespace Quib::Interactive
