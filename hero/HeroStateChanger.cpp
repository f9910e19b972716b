/*
 * Turns collisions and bus messages into changes of the hero's movement, steering and animation.
 * OnCreate finds the required parts and builds the road tracker and gap filler, then Bind adds the
 * detectors and subscribes one handler per event. Most handlers install a new strategy in the
 * mover or slider, and the latest one installed wins. The subscriptions and detectors live in the
 * component's disposal bag. A run ends either at the last gate, which stops the hero and declares
 * the win, or in Die, which empties that bag before the killer takes over.
 */
#include "hero/HeroStateChanger.h"

#include <algorithm>
#include <cmath>

#include "engine/core/OwnedWait.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Log.h"
#include "engine/physics/components/Collider.h"
#include "engine/spline/components/SplineFollowerComponent.h"
#include "flow/run/FinalGameState.h"
#include "hero/FinishGatesCollisionDetector.h"
#include "hero/HeroAnimator.h"
#include "hero/HeroMover.h"
#include "hero/HeroRoadCollisionTracker.h"
#include "hero/HeroRoadGapFiller.h"
#include "hero/HeroSettings.h"
#include "hero/HeroRopeZoneEnterTrigger.h"
#include "hero/HeroSlider.h"
#include "hero/SimpleFinishGate.h"
#include "hero/SlideWithModelRotationSlideStrategy.h"
#include "kit/bus/CollectiblesMessages.h"
#include "kit/bus/GameEventsMessages.h"
#include "kit/bus/HeroMessages.h"
#include "kit/bus/InteractiveMessages.h"
#include "kit/bus/MessageExtension.h"
#include "kit/collision/ComponentBasedCollisionDetector.h"
#include "kit/collision/LayerBasedCollisionDetector.h"
#include "kit/collision/Layers.h"
#include "kit/time/Timer.h"
#include "stack/HeroStack.h"
#include "hero/IObstacle.h"

namespace Quib::Hero {

using Collectibles::Message::StripeCollisionMessage;
using Zelmaron::MessageExtension;
using Zelmaron::Collision::CollisionData;
using Zelmaron::Collision::CollisionPhase;
using Zelmaron::Collision::ComponentBasedCollisionDetector;
using Zelmaron::Collision::ComponentSelector;
using Zelmaron::Collision::LayerBasedCollisionDetector;
using Zelmaron::Collision::Layers;

void HeroStateChanger::Register(Engine::TypeRegistry& types) { types.Component<HeroStateChanger>("HeroStateChanger"); }

int HeroStateChanger::FinishGatesOpened() const {
    // Once the hero is dead the detector is gone, and the count saved by Die answers instead.
    return finishGatesCollisionDetector ? finishGatesCollisionDetector->OpenedCount() : _finishGatesOpened;
}
Engine::Component* HeroStateChanger::LastFinishGate() const { return _lastFinishGate.Get(); }
bool HeroStateChanger::IsOnTheRoad() const { return roadCollisionTracker && roadCollisionTracker->IsOnTheRoad(); }

void HeroStateChanger::OnCreate() {
    // 1. The hero's tuning, its stack and its collider.
    settings = Engine::Ref<HeroSettings>(Get<HeroSettings>());
    heroStack = Engine::Ref<HeroStack>(GetInChildren<HeroStack>());
    heroCollider = Engine::Ref<Engine::Physics::Collider>(GetInChildren<Engine::Physics::Collider>());
    // Checked before anything is built, because the tracker and the gap filler take these three by
    // reference.
    if (!settings || !heroStack || !heroCollider) {
        throw std::runtime_error("the hero needs HeroSettings, a HeroStack and a collider");
    }

    // 2. Road tracking, then gap bridging (which hears every road phase before the reactions do).
    auto& roadTracker = Disposables().Add(std::make_unique<HeroRoadCollisionTracker>(*heroCollider));
    // A plain pointer to an object the bag owns, so it must be set to null before the bag is
    // cleared.
    roadCollisionTracker = &roadTracker;
    auto gapFiller = std::make_unique<HeroRoadGapFiller>(*settings, roadTracker, *heroStack, *this);
    // An empty stack at a gap is run out as much as one emptied over it.
    Disposables().Add(gapFiller->RanOut().Add([this] {
        // The road flag has already changed when a landing is reported. Running out while the last
        // stretch is being filled on landing therefore does not kill.
        if (roadCollisionTracker && !roadCollisionTracker->IsOnTheRoad()) OnStackEmpty();
    }));
    Disposables().Add(std::move(gapFiller));

    // 3. The collaborators of the reactions.
    Bind(*settings, *heroStack, roadTracker, *heroCollider);
}

// Second half of the set-up. It must follow the gap filler's construction, since handlers hear the
// road tracker in the order they subscribe.
void HeroStateChanger::Bind(HeroSettings& heroSettings, HeroStack& stack, HeroRoadCollisionTracker& roadTracker,
                            Engine::Physics::Collider& collider) {
    mover = Engine::Ref<HeroMover>(Get<HeroMover>());
    slider = Engine::Ref<HeroSlider>(Get<HeroSlider>());
    animator = Engine::Ref<HeroAnimator>(GetInChildren<HeroAnimator>());
    ropeZoneTrigger = Engine::Ref<HeroRopeZoneEnterTrigger>(Get<HeroRopeZoneEnterTrigger>());
    splineFollower = Engine::Ref<Engine::Splines::SplineFollowerComponent>(Get<Engine::Splines::SplineFollowerComponent>());
    // These three are required, while the rope trigger and spline follower may be missing; the
    // rope handler then does nothing.
    if (!mover || !slider || !animator) throw std::runtime_error("the hero needs a HeroMover, a HeroSlider and a HeroAnimator");
    heroKiller = std::make_unique<HeroKiller>(heroSettings, *mover, *slider, *animator);
    _rides.push_back(std::make_unique<RopeRide>());

    // 4. Finish gates, separators and obstacles.
    auto& finishGates = Disposables().Add(std::make_unique<Interactive::FinishGatesCollisionDetector>(GetTransform(), stack, *this));
    finishGatesCollisionDetector = &finishGates;
    auto& separators = Disposables().Add(std::make_unique<LayerBasedCollisionDetector>(collider, Layers::RoadSeparatorLayer));
    auto& obstacles = Disposables().Add(std::make_unique<ComponentBasedCollisionDetector<Interactive::IObstacle>>(
        collider, &ComponentSelector::InParent<Interactive::IObstacle>, Layers::ObstaclesLayer));

    // 5. Rows 1 and 2: the run start and the perfect jump.
    Disposables().Add(MessageExtension::Receive<Code::Quib::GameEvents::Messages::TapToPlayEndedMessage>().Subscribe(
        [this](const auto&) {
            if (settings && mover && slider && animator) StartWalking(*settings, *mover, *slider, *animator);
        }));
    Disposables().Add(MessageExtension::Receive<Message::TriggerForPerfectJumpMessage>().Subscribe([this](const auto&) {
        if (animator) Jump(*animator);
    }));
    // Rows 3 to 6 live as long as their collaborators, which the bag holds.
    Disposables().Add(obstacles.Collided().Add([this](Interactive::IObstacle* obstacle) { OnObstacle(*obstacle); }));
    Disposables().Add(separators.ChangedCollisionPhase().Add([this](const CollisionData& data) { OnSeparator(data); }));
    // Only the first report counts, so the win cannot be declared twice.
    Disposables().Add(finishGates.LastGateReached().AsObservable().First().Subscribe([this](const auto&) { OnLastGate(); }));
    // The tracker starts off the road, so its first report is the hero's arrival at the start.
    // Skipping it keeps the hero from walking before the run begins.
    Disposables().Add(roadTracker.ChangedRoadCollisionPhase().AsObservable().Skip(1).Subscribe(
        [this](const CollisionPhase& phase) { OnRoad(phase); }));
    // Rows 7 to 9: the work stations.
    auto stripes = MessageExtension::Receive<StripeCollisionMessage>();
    Disposables().Add(stripes
                          .Where([](const StripeCollisionMessage& m) {
                              return m.StripeType() == Collectibles::Message::StripeType::ForCutting &&
                                     m.CollisionPhase() == CollisionPhase::Enter;
                          })
                          .Subscribe([this](const auto&) {
                              if (animator) animator->Cut();
                          }));
    Disposables().Add(stripes
                          .Where([](const StripeCollisionMessage& m) {
                              return m.StripeType() == Collectibles::Message::StripeType::ForStitching &&
                                     m.CollisionPhase() == CollisionPhase::Enter;
                          })
                          .Subscribe([this](const auto&) {
                              if (animator) animator->Sew();
                          }));
    // Leaving is handled for every stripe type alike: back to the walk animation and to fresh
    // on-road steering.
    Disposables().Add(stripes.Where([](const StripeCollisionMessage& m) { return m.CollisionPhase() == CollisionPhase::Exit; })
                          .Subscribe([this](const auto&) {
                              if (!animator || !slider || !settings) return;
                              animator->Walk();
                              slider->SetStrategy(SlideWithModelRotationSlideStrategy(*settings, false));
                          }));

    // 6. The base speed, read now.
    startingSpeedMoveStrategy.emplace(GetTransform(), heroSettings.Speed());

    // 7. Row 10: the zipper's acceleration; row 11: rope zones; row 12: an empty stack off the road.
    Disposables().Add(MessageExtension::Receive<Interactive::Message::AccelerationMessage>().Subscribe(
        [this](const Interactive::Message::AccelerationMessage& m) { Accelerate(m.Acceleration(), m.Duration()); }));
    if (ropeZoneTrigger) {
        Disposables().Add(ropeZoneTrigger->EnteredRopeZone().Add([this] {
            if (settings && mover && slider && splineFollower && heroStack && roadCollisionTracker && animator) {
                DoOnRopeZoneEnter(*settings, *mover, *slider, *splineFollower, *heroStack, *roadCollisionTracker, *animator);
            }
        }));
    }
    // A stack emptied on the road is survivable. The hero dies at the next gap instead, where the
    // first piece cannot be paid for and RanOut is raised.
    Disposables().Add(MessageExtension::Receive<Message::HeroStackIsEmptyMessage>()
                          .Where([this](const auto&) { return roadCollisionTracker && !roadCollisionTracker->IsOnTheRoad(); })
                          .Subscribe([this](const auto&) { OnStackEmpty(); }));
}

Engine::Async::Task HeroStateChanger::StartWalking(HeroSettings& heroSettings, HeroMover& heroMover, HeroSlider& heroSlider,
                                                   HeroAnimator& heroAnimator) {
    // Acts on the slide strategy installed at that moment, so it comes before the new steering is
    // set.
    heroSlider.ReverseRotation();
    heroAnimator.SlowJump();
    // Forward movement starts before the wait and steering only after it, so the hero runs
    // straight during the opening jump.
    heroMover.SetMoveStrategy(ConstantSpeedMoveStrategy(GetTransform(), heroSettings.Speed()));
    // A hero destroyed during the run-up ends the routine here: no steering is installed.
    co_await Engine::Delay(*this, SteeringDelay);
    // False is the on-road form of the flag; OnRoad passes true while the hero is off the road.
    heroSlider.SetStrategy(SlideWithModelRotationSlideStrategy(heroSettings, false));
}

// Replaces both strategies, so anything meant for the steering in use has to be called before
// this.
void HeroStateChanger::StopWalking(HeroMover& heroMover, HeroSlider& heroSlider, HeroAnimator&) {
    heroMover.SetMoveStrategy(DefaultMoveStrategy{});
    heroSlider.SetStrategy(NullSlideStrategy{});
}

void HeroStateChanger::Jump(HeroAnimator& heroAnimator) { heroAnimator.FastJump(); }

void HeroStateChanger::Accelerate(float acceleration, double duration) {
    if (!settings || !mover) return;
    // Added to the base speed, not to the current one, so boosts do not pile up: at base 8, a
    // boost of 4 followed by one of 2 gives 12, then 10.
    mover->SetMoveStrategy(ConstantSpeedMoveStrategy(GetTransform(), settings->Speed() + acceleration));
    // Read after the install, so the number stands for the boost itself. If the boost is install 4
    // and a gap then makes it 5, the timer finds 5 and leaves the speed alone.
    const int boost = mover->InstallCount();
    // Not held by the bag: when it fires it puts back the base speed, unless the run has ended (a
    // finished or dead hero stays as it is) or another strategy replaced the boost meanwhile (a
    // rope ride, a gap, a second boost), whose own end sets the speed.
    Zelmaron::Misc::Runtime::Timer::RunAfter(
        duration,
        [heroMover = mover, base = *startingSpeedMoveStrategy, boost] {
            // The timer holds a reference and a copy of the strategy rather than this component,
            // so it can fire after the mover is gone and simply do nothing.
            HeroMover* m = heroMover.Get();
            if (m && m->InstallCount() == boost) m->SetMoveStrategy(base);
        },
        _accelerations.Token());
}

void HeroStateChanger::OnObstacle(Interactive::IObstacle& obstacle) {
    // The obstacle reacts and the hit is announced before any thread is taken, so listeners see
    // the stack as it was before the loss.
    obstacle.DoOnCollision();
    MessageExtension::Publish(Interactive::Message::ObstacleHitMessage(obstacle.Value()));
    HeroStack* stack = heroStack.Get();
    const int before = stack ? stack->CurrentStackCount() : 0;
    for (int i = 0; i < obstacle.Value(); ++i) {
        // The reference is read again for each thread, because earlier steps may have destroyed
        // the stack. A hit worth 5 on a stack of 3 takes 3, and the other two attempts fail.
        if (HeroStack* s = heroStack.Get()) s->TryRemove();
    }
    Engine::Log::Infof("obstacle hit: {} threads left of {}", heroStack ? heroStack->CurrentStackCount() : 0, before);
}

// Keeps the hero on the side of the separator where it entered, by moving one end of the clamp to
// the separator's x.
void HeroStateChanger::OnSeparator(const CollisionData& data) {
    HeroSettings* s = settings.Get();
    if (!s) return;
    const glm::vec2 d = s->DefaultClamp();
    // Every phase but Enter puts the full default back, not the clamp that was in force before.
    if (data.CollisionPhase() != CollisionPhase::Enter) {
        s->SetNewClamp(d);
        return;
    }
    const float separatorX = data.Other()->GetTransform().Position().x;
    const Engine::Transform* slideModel = s->SlideModel();
    // Sliding moves the model and not the root, so the model's x tells which side the hero is on.
    const float heroX = slideModel ? slideModel->Position().x : GetTransform().Position().x;
    // With a default of -5 to 5 and a separator at 1, a hero at -2 gets -5 to 1 and a hero at 3
    // gets 1 to 5. A tie counts as the left side. The left bound is made negative whatever sign
    // the default has.
    s->SetNewClamp(heroX <= separatorX ? glm::vec2(-std::abs(d.x), separatorX) : glm::vec2(separatorX, d.y));
}

void HeroStateChanger::OnRoad(CollisionPhase phase) {
    if (!settings || !mover || !slider || !animator) return;
    const bool left = phase == CollisionPhase::Exit;
    Engine::Log::Infof("hero {} the road at z {:.2f}", left ? "left" : "is back on", GetTransform().Position().z);
    // Installing here also raises the mover's install count, which makes a running boost's timer
    // give up its reset.
    mover->SetMoveStrategy(ConstantSpeedMoveStrategy(GetTransform(), left ? settings->SewingSpeed() : settings->Speed()));
    if (left) {
        animator->Sew();
    } else {
        animator->Walk();
    }
    slider->SetStrategy(SlideWithModelRotationSlideStrategy(*settings, left));
}

void HeroStateChanger::OnLastGate() {
    if (!mover || !slider || !animator) return;
    // Cancelled first, so no boost timer is left to set a finished hero running again.
    _accelerations.Cancel();
    if (const auto* finish = finishGatesCollisionDetector) {
        // Kept as a reference of its own, so the gate can still be asked for when the detector is
        // gone.
        _lastFinishGate = Engine::Ref<Engine::Component>(finish->LastGate());
        MessageExtension::Publish(Message::FinishReachedMessage(finish->OpenedCount(), finish->OpenableCount(),
                                                                finish->CoinMultiplier(), finish->Stars()));
    }
    // Has to precede StopWalking, which swaps out the slide strategy this call works on.
    slider->ReverseRotation();
    animator->FinishDance();
    StopWalking(*mover, *slider, *animator);
    // Comes last, when the result has been published and the hero has stopped.
    Zelmaron::Game::Runtime::FinalGameState::Win();
}

// Reached both from the gap filler's RanOut and from the empty-stack message. One lost thread may
// trigger both, and Die ignores the second call.
void HeroStateChanger::OnStackEmpty() {
    Engine::Log::Info("the hero's stack ran out off the road: the hero dies");
    Die();
}

void HeroStateChanger::DoOnRopeZoneEnter(HeroSettings& heroSettings, HeroMover& heroMover, HeroSlider& heroSlider,
                                         Engine::Splines::SplineFollowerComponent& follower, HeroStack& stack,
                                         HeroRoadCollisionTracker& roadTracker, HeroAnimator& heroAnimator) {
    // Bundles references only, so the caller checks that every part exists before entering.
    const RopeRide::Crew crew{GetTransform(), heroSettings, heroMover, heroSlider, follower, stack, roadTracker, heroAnimator, *this};
    // An ended ride is started again; a rope entered while another ride lasts gets a ride of its own.
    auto ended = std::find_if(_rides.begin(), _rides.end(), [](const std::unique_ptr<RopeRide>& ride) { return ride->Ended(); });
    // Rides are held by pointer, so growing the list does not move one that is still under way.
    if (ended == _rides.end()) ended = _rides.insert(_rides.end(), std::make_unique<RopeRide>());
    (*ended)->Start(crew, [this] { Die(); });
}

// The one way to die, shared by ropes and gaps. The order inside matters: save the result, drop
// the pointers, stop timers and rides, release the handlers, then kill.
void HeroStateChanger::Die() {
    if (_dead) return;
    // Set before any teardown, so a call that comes back here from the steps below returns at
    // once.
    _dead = true;
    // The summary keeps what the detector knew; the bag (and the detector) go now.
    if (finishGatesCollisionDetector) _finishGatesOpened = finishGatesCollisionDetector->OpenedCount();
    // Both pointers lead into the bag, so they are cleared ahead of it; FinishGatesOpened and
    // IsOnTheRoad then answer without touching destroyed objects.
    finishGatesCollisionDetector = nullptr;
    roadCollisionTracker = nullptr;
    _accelerations.Cancel();
    // A hero that dies on a rope falls off it.
    for (auto& ride : _rides) ride->Abandon();
    // Ends the subscriptions, so no later stripe, gate or road change can put a strategy over the
    // death fall.
    Disposables().Clear();
    // Runs after the rides are abandoned, so nothing they do on ending can replace what the killer
    // sets up.
    if (heroKiller) heroKiller->Kill();
}

}  // namespace Quib::Hero
