#pragma once
// Bridges gaps: when the hero leaves the road it lays a thread piece under its bottom point, then
// every frame, once it is more than `placementDistance` past the last piece, one batch of
// `pricePerThreadOnGap` pieces, each one spacing further along the pieces' forward axis while
// veering towards the hero; on landing it fills the rest of the distance. Every piece costs one
// thread; the first failed payment ends laying for this gap. Pieces come from a pool made at load
// with room for every gap of the scene's road (or `poolCount`, if more).
#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/rx/Event.h"
#include "engine/rx/SubscriptionBag.h"
#include "kit/collision/CollisionPhase.h"
#include "kit/pool/GenericPool.h"

namespace Engine {
class Runtime;
}

namespace Engine {
class Component;
}

namespace Quib::Hero {

class HeroSettings;
class HeroStack;
class HeroRoadCollisionTracker;
class SewingThreadForPool;

class HeroRoadGapFiller final : public Engine::Rx::IDisposable {
public:
    // Steps on every frame of `frames` (its owner). Throws std::invalid_argument when the settings'
    // thread template is not a SewingThreadForPool.
    HeroRoadGapFiller(HeroSettings& settings, HeroRoadCollisionTracker& roadCollisionTracker, HeroStack& stack,
                      Engine::Component& frames);
    ~HeroRoadGapFiller() override;
    HeroRoadGapFiller(const HeroRoadGapFiller&) = delete;
    HeroRoadGapFiller& operator=(const HeroRoadGapFiller&) = delete;

    bool IsFilling() const { return _isFilling; }
    // Raised when a piece cannot be paid for (the stack is empty), also when it is the gap's first.
    Engine::Rx::Event<>& RanOut() { return _ranOut; }
    void Dispose() override { _disposable.Clear(); }

private:
    void OnRoadContactChange(Zelmaron::Collision::CollisionPhase phase);
    void StartPlacing();
    void StopPlacing();
    void Step();
    void PlaceMultiple(int count);
    SewingThreadForPool* PlaceItem(const glm::vec3& position);
    glm::vec3 GetPositionForNexItem() const;
    glm::vec3 GetHeroToPreviousItemDirection() const;

    Engine::Rx::SubscriptionBag _disposable;
    Engine::Rx::Event<> _ranOut;
    HeroSettings& _settings;
    HeroStack& _stack;
    std::unique_ptr<Zelmaron::Pool::GenericPool<SewingThreadForPool>> _pool;
    Engine::Ref<SewingThreadForPool> _previouslyPlacedItem;
    bool _isFilling = false;
};

}  // namespace Quib::Hero
