#pragma once
// A ride along a rope, started on an entry into a rope zone; an ended ride may be started again
// (the hero keeps one made at load, so that getting on a rope allocates nothing). On the rope the
// spline follower carries the hero, road contacts are not tracked, the hero holds to the rope
// (drags do not take it off; RopeHoldSlideStrategy), and a thread is paid every
// 1 / ThreadUsePerSecond seconds (the first one period after entry). The ride ends at the end of
// the rope (the hero lands and walks on with the threads it has left) or when a payment finds the
// stack empty (the hero falls off the rope and dies).
#include <functional>

#include "engine/core/Object.h"
#include "engine/rx/SubscriptionBag.h"

namespace Engine {
class Component;
class Transform;
namespace Splines {
class SplineFollowerComponent;
}
}  // namespace Engine

namespace Quib::Hero {

class HeroSettings;
class HeroMover;
class HeroSlider;
class HeroStack;
class HeroAnimator;
class HeroRoadCollisionTracker;

class RopeRide {
public:
    struct Crew {
        Engine::Transform& root;
        HeroSettings& settings;
        HeroMover& mover;
        HeroSlider& slider;
        Engine::Splines::SplineFollowerComponent& splineFollower;
        HeroStack& stack;
        HeroRoadCollisionTracker& roadTracker;  // owned by the orchestrator; outlives every ride
        HeroAnimator& animator;
        Engine::Component& frames;  // whose frames the payments are counted on: the orchestrator
    };

    RopeRide();  // ended
    ~RopeRide();
    RopeRide(const RopeRide&) = delete;
    RopeRide& operator=(const RopeRide&) = delete;

    // Starts a ride on an ended one; `die` ends the run (the orchestrator's death).
    void Start(const Crew& crew, std::function<void()> die);
    bool Ended() const { return ended_; }
    // Ends the ride where the hero is, without landing: the follower lets go of the hero.
    void Abandon();

private:
    void SetOnRope(bool isOnRope);
    void Land();
    void RunDry();
    void End();
    // Once per frame of the ride: the payments that fell due.
    void Pay();

    Engine::Ref<Engine::Transform> root_;
    Engine::Ref<HeroSettings> settings_;
    Engine::Ref<HeroMover> mover_;
    Engine::Ref<HeroSlider> slider_;
    Engine::Ref<Engine::Splines::SplineFollowerComponent> splineFollower_;
    Engine::Ref<HeroStack> stack_;
    HeroRoadCollisionTracker* roadTracker_ = nullptr;
    Engine::Ref<HeroAnimator> animator_;
    std::function<void()> die_;
    // The ride's own bag (the end watch and the payments), not in the orchestrator's bag.
    Engine::Rx::SubscriptionBag bag_;
    double period_ = 0.0;
    double start_ = 0.0;  // the runtime's time at entry
    double next_ = 0.0;   // of the next payment, since entry
    bool ended_ = true;
};

}  // namespace Quib::Hero
