/*
 * Switches the hero between running and riding a rope, and charges threads for the ride. Start
 * stores the crew, applies the rope state through SetOnRope and subscribes to the follower's end
 * and, if the ride costs anything, to frame updates. From there either Land restores running
 * through the same SetOnRope, or Pay finds no thread left and goes through RunDry to the death
 * callback. Both paths, like Abandon, pass through End, which drops the subscriptions and leaves
 * the object ready for another Start.
 */
#include "hero/RopeRide.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/spline/components/SplineFollowerComponent.h"
#include "flow/effects/EffectExtension.h"
#include "hero/ConstantSpeedMoveStrategy.h"
#include "hero/HeroAnimator.h"
#include "hero/HeroMover.h"
#include "hero/HeroRoadCollisionTracker.h"
#include "hero/HeroSettings.h"
#include "hero/HeroSlider.h"
#include "hero/RopeHoldSlideStrategy.h"
#include "hero/SlideWithModelRotationSlideStrategy.h"
#include "hero/SplineFollowMoveStrategy.h"
#include "kit/bus/HeroMessages.h"
#include "kit/bus/MessageExtension.h"
#include "stack/HeroStack.h"

namespace Quib::Hero {

using Zelmaron::Effects::EffectExtension;
using Zelmaron::Effects::GlobalEffect;

RopeRide::RopeRide() { bag_.Reserve(2); }

void RopeRide::Start(const Crew& crew, std::function<void()> die) {
    root_ = Engine::Ref<Engine::Transform>(&crew.root);
    settings_ = Engine::Ref<HeroSettings>(&crew.settings);
    mover_ = Engine::Ref<HeroMover>(&crew.mover);
    slider_ = Engine::Ref<HeroSlider>(&crew.slider);
    splineFollower_ = Engine::Ref<Engine::Splines::SplineFollowerComponent>(&crew.splineFollower);
    stack_ = Engine::Ref<HeroStack>(&crew.stack);
    roadTracker_ = &crew.roadTracker;
    animator_ = Engine::Ref<HeroAnimator>(&crew.animator);
    die_ = std::move(die);
    ended_ = false;
    period_ = start_ = next_ = 0.0;
    Engine::Log::Infof("hero got on a rope at z {:.2f} with {} threads", crew.root.Position().z, crew.stack.CurrentStackCount());
    SetOnRope(true);
    EffectExtension::Play(GlobalEffect::SpeedLanes);
    bag_.Add(crew.splineFollower.EndReached().Add([this](float) { Land(); }));
    const int perSecond = crew.settings.ThreadUsePerSecond();
    // A rate of zero or less makes the ride free: the division is skipped and no payment is
    // subscribed, so an empty stack cannot end it.
    if (perSecond > 0) {
        period_ = 1.0 / static_cast<double>(perSecond);
        next_ = period_;
        start_ = crew.frames.GetRuntime().GetTime().SinceStart();
        bag_.Add(crew.frames.EveryUpdate().Subscribe([this](const Engine::Rx::Unit&) { Pay(); }));
    }
}

// The subscriptions capture this, so they must go before the object does; the hero's components
// are left as they are.
RopeRide::~RopeRide() { End(); }

void RopeRide::SetOnRope(bool isOnRope) {
    HeroSettings* settings = settings_.Get();
    HeroMover* mover = mover_.Get();
    HeroSlider* slider = slider_.Get();
    Engine::Splines::SplineFollowerComponent* follower = splineFollower_.Get();
    Engine::Transform* root = root_.Get();
    // All five are needed, so a missing one skips the whole switch rather than leaving it half
    // made; the animator alone is optional.
    if (!settings || !mover || !slider || !follower || !root) return;
    if (HeroAnimator* animator = animator_.Get()) animator->Fly(isOnRope);
    roadTracker_->SetEnabled(!isOnRope);
    slider->SetRotationToZero();
    if (isOnRope) {
        slider->SetStrategy(RopeHoldSlideStrategy(*settings));
    } else {
        slider->SetStrategy(SlideWithModelRotationSlideStrategy(*settings, false));
    }
    follower->SetEnabled(isOnRope);
    Zelmaron::MessageExtension::Publish(Message::HeroOnRopeMessage(isOnRope));
    if (isOnRope) {
        mover->SetMoveStrategy(SplineFollowMoveStrategy(*follower, *settings));
    } else {
        mover->SetMoveStrategy(ConstantSpeedMoveStrategy(*root, settings->Speed()));
    }
}

void RopeRide::Land() {
    if (ended_) return;
    if (Engine::Transform* root = root_.Get()) {
        // glm takes w first, so this is the identity: any tilt gained along the rope is dropped
        // before the hero runs on.
        root->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        Engine::Log::Infof("hero landed off the rope at z {:.2f} with {} threads", root->Position().z,
                           stack_ ? stack_->CurrentStackCount() : 0);
    }
    SetOnRope(false);
    EffectExtension::Stop(GlobalEffect::SpeedLanes);
    End();
}

void RopeRide::RunDry() {
    // Ending first means the callback finds Ended() true, and an Abandon made from it returns at
    // once.
    Abandon();
    Engine::Log::Info("the hero's stack ran dry on the rope: the hero falls");
    if (die_) die_();
}

void RopeRide::Abandon() {
    if (ended_) return;
    End();
    // Left enabled, the follower would put the falling hero back on the rope every frame.
    if (auto* follower = splineFollower_.Get()) follower->SetEnabled(false);
}

void RopeRide::End() {
    ended_ = true;
    bag_.Clear();
}

// Payments keep to their schedule (entry + k periods) whatever the frame times.
void RopeRide::Pay() {
    const Engine::Transform* root = root_.Get();
    if (!root) return;
    const double elapsed = root->GetRuntime().GetTime().SinceStart() - start_;
    // A long frame settles several payments: at 4 threads per second, 0.6 s after entry, it pays
    // for 0.25 and 0.5 and leaves next_ at 0.75. The tiny margin accepts a payment that rounding
    // puts just short of its time.
    while (!ended_ && elapsed + 1e-9 >= next_) {
        HeroStack* stack = stack_.Get();
        if (!stack) return;
        if (!stack->TryRemove()) {
            RunDry();
            return;
        }
        // A payment may end the ride (the empty stack kills a hero that came from off the road).
        next_ += period_;
    }
}

}  // namespace Quib::Hero
