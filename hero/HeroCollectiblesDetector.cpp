/*
 * Passes the hero's trigger contacts on to the collectibles touched. The subscription is made once
 * on creation and lives in the component's Disposables.
 */
#include "hero/HeroCollectiblesDetector.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/components/Collider.h"
#include "hero/ICollectibles.h"

namespace Quib::Hero {

void HeroCollectiblesDetector::Register(Engine::TypeRegistry& types) {
    types.Component<HeroCollectiblesDetector>("HeroCollectiblesDetector");
}

void HeroCollectiblesDetector::OnCreate() {
    Engine::Physics::Collider* collider = GetInChildren<Engine::Physics::Collider>();
    // Without a collider nothing could ever be collected, so a wrongly built hero fails at
    // creation.
    if (!collider) throw std::runtime_error("HeroCollectiblesDetector needs a collider on its object or below");
    Disposables().Add(collider->OnTriggerEnter().Subscribe([](Engine::Physics::Collider* const& other) {
        if (auto* item = other->GetGameObject().Get<Collectibles::ICollectibles>()) item->Take();
    }));
}

}  // namespace Quib::Hero
