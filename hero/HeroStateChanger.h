#pragma once
// The hero's orchestrator: gathers the hero's components, makes the plain collaborators that
// watch its contacts (road tracking and gap bridging, finish gates, separators, obstacles) and
// subscribes to every event and message the hero reacts to. It keeps no mode of its own: the
// hero's mode is the pair of installed move and slide strategies and the animation last
// triggered.
#include <memory>
#include <optional>
#include <vector>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "hero/ConstantSpeedMoveStrategy.h"
#include "hero/HeroKiller.h"
#include "hero/RopeRide.h"

namespace Engine {
class TypeRegistry;
namespace Physics {
class Collider;
}
namespace Splines {
class SplineFollowerComponent;
}
}  // namespace Engine

namespace Quib::Interactive {
class FinishGatesCollisionDetector;
class IObstacle;
}  // namespace Quib::Interactive

namespace Zelmaron::Collision {
class CollisionData;
enum class CollisionPhase : int;
}  // namespace Zelmaron::Collision

namespace Quib::Hero {

class HeroSettings;
class HeroStack;
class HeroMover;
class HeroSlider;
class HeroAnimator;
class HeroRoadCollisionTracker;
class HeroRoadGapFiller;
class HeroRopeZoneEnterTrigger;

class HeroStateChanger final : public Engine::Component {
public:
    static void Register(Engine::TypeRegistry& types);
    // Drags steer the hero this long after the tap that starts the run (seconds of game time).
    static constexpr double SteeringDelay = 0.3;

    // For the run's summary: the finish gates opened, and the one that ended the run (null until then).
    int FinishGatesOpened() const;
    Engine::Component* LastFinishGate() const;
    bool IsOnTheRoad() const;

protected:
    void OnCreate() override;

private:
    void Bind(HeroSettings& settings, HeroStack& heroStack, HeroRoadCollisionTracker& roadTracker,
              Engine::Physics::Collider& heroCollider);
    Engine::Async::Task StartWalking(HeroSettings& settings, HeroMover& mover, HeroSlider& slider, HeroAnimator& animator);
    void StopWalking(HeroMover& mover, HeroSlider& slider, HeroAnimator& animator);
    void Jump(HeroAnimator& animator);
    void Accelerate(float acceleration, double duration);
    void OnObstacle(Interactive::IObstacle& obstacle);
    void OnSeparator(const Zelmaron::Collision::CollisionData& data);
    void OnRoad(Zelmaron::Collision::CollisionPhase phase);
    void OnLastGate();
    void OnStackEmpty();
    void DoOnRopeZoneEnter(HeroSettings& settings, HeroMover& mover, HeroSlider& slider,
                           Engine::Splines::SplineFollowerComponent& splineFollower, HeroStack& stack,
                           HeroRoadCollisionTracker& roadTracker, HeroAnimator& animator);
    // The run is lost: the reactions end, then the killer runs (once).
    void Die();

    Engine::Ref<HeroSettings> settings;
    Engine::Ref<HeroStack> heroStack;
    Engine::Ref<Engine::Physics::Collider> heroCollider;
    Engine::Ref<HeroMover> mover;
    Engine::Ref<HeroSlider> slider;
    Engine::Ref<HeroAnimator> animator;
    Engine::Ref<HeroRopeZoneEnterTrigger> ropeZoneTrigger;
    Engine::Ref<Engine::Splines::SplineFollowerComponent> splineFollower;
    HeroRoadCollisionTracker* roadCollisionTracker = nullptr;           // in the bag
    Interactive::FinishGatesCollisionDetector* finishGatesCollisionDetector = nullptr;  // in the bag
    std::unique_ptr<HeroKiller> heroKiller;
    std::optional<ConstantSpeedMoveStrategy> startingSpeedMoveStrategy;
    // Rides under way (and ended ones, dropped at the next entry: a ride ends inside its own callbacks).
    std::vector<std::unique_ptr<RopeRide>> _rides;
    bool _dead = false;
    // Restores of the base speed still to come; cancelled when the run has ended.
    Engine::Async::CancellationSource _accelerations;
    int _finishGatesOpened = 0;
    Engine::Ref<Engine::Component> _lastFinishGate;
};

}  // namespace Quib::Hero
