/*
 * Reacts to the hero touching a rope zone by choosing the rope to follow and then telling its
 * listeners.
 */
#include "hero/HeroRopeZoneEnterTrigger.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/components/Collider.h"
#include "engine/spline/components/SplineComponent.h"
#include "engine/spline/components/SplineFollowerComponent.h"
#include "kit/collision/Layers.h"

namespace Quib::Hero {

void HeroRopeZoneEnterTrigger::Register(Engine::TypeRegistry& types) {
    types.Component<HeroRopeZoneEnterTrigger>("HeroRopeZoneEnterTrigger");
}

void HeroRopeZoneEnterTrigger::OnCreate() {
    Engine::Physics::Collider* collider = GetInChildren<Engine::Physics::Collider>();
    // Fails at creation, since without a collider the component could never report a zone.
    if (!collider) throw std::runtime_error("HeroRopeZoneEnterTrigger needs a collider on its object or below");
    Disposables().Add(collider->OnTriggerEnter()
                          .Where([](Engine::Physics::Collider* const& other) {
                              return other->GetGameObject().Layer() == Zelmaron::Collision::Layers::RopeZoneLayer;
                          })
                          .Subscribe([this](Engine::Physics::Collider* const& zone) {
                              // The spline is searched for from the touched zone upwards, whereas
                              // the follower must sit on this component's own object.
                              auto* rope = zone->GetGameObject().GetInParents<Engine::Splines::SplineComponent>();
                              auto* follower = Get<Engine::Splines::SplineFollowerComponent>();
                              if (rope && follower) follower->SetSpline(rope);
                              // Raised last, so a listener that starts the ride finds the follower
                              // already on the new rope.
                              enteredRopeZone_.Raise();
                          }));
}

}  // namespace Quib::Hero
