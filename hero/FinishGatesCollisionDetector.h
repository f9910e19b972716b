#pragma once
// Collects the announced finish gates and, from its second frame on, checks once per frame the
// first gate (in announcement order) whose line the hero has passed: the gate opens when the
// hero's thread count is in its range; otherwise the detector stops for good and raises
// LastGateReached. What the run earned at the finish: the coin multiplier of the last gate opened
// (1 when none) and 1 to 3 stars by the share of the gates that can open it opened (all: 3, half
// or more: 2).
#include <vector>

#include "engine/core/Object.h"
#include "engine/rx/Event.h"
#include "engine/rx/SubscriptionBag.h"

namespace Engine {
class Component;
class Transform;
}  // namespace Engine

namespace Quib::Hero {
class HeroStack;
}

namespace Quib::Interactive {

class SimpleFinishGate;

class FinishGatesCollisionDetector final : public Engine::Rx::IDisposable {
public:
    // `frames` gives the per-frame stream (the hero's orchestrator).
    FinishGatesCollisionDetector(Engine::Transform& hero, Hero::HeroStack& heroStack, Engine::Component& frames);
    ~FinishGatesCollisionDetector() override { Dispose(); }
    FinishGatesCollisionDetector(const FinishGatesCollisionDetector&) = delete;
    FinishGatesCollisionDetector& operator=(const FinishGatesCollisionDetector&) = delete;

    Engine::Rx::Event<>& LastGateReached() { return _lastGateReached; }
    // Gates passed (opened) so far.
    int OpenedCount() const { return _opened; }
    // The gate that ended the run, or null.
    SimpleFinishGate* LastGate() const { return _lastGate.Get(); }
    // Gates announced that are not dead ends.
    int OpenableCount() const { return _openable; }
    int CoinMultiplier() const { return _multiplier; }
    int Stars() const;

    void Dispose() override { _disposable.Clear(); }

private:
    void Check();
    void CheckGates(SimpleFinishGate& gate);

    Engine::Rx::SubscriptionBag _disposable;
    Engine::Ref<Engine::Transform> _hero;
    Engine::Ref<Hero::HeroStack> _heroStack;
    std::vector<Engine::Ref<SimpleFinishGate>> _finishGateData;
    Engine::Rx::Event<> _lastGateReached;
    Engine::Ref<SimpleFinishGate> _lastGate;
    int _opened = 0;
    int _openable = 0;
    int _multiplier = 1;
};

}  // namespace Quib::Interactive
