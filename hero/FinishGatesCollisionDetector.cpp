/*
 * Decides at each finish gate whether the run goes on. Announcements on the bus fill a list of
 * gates, and a per-frame check hands the first one reached to CheckGates, which compares it with
 * the hero's thread count. An opened gate leaves the list and raises the tally behind the stars; a
 * gate that stays shut ends all subscriptions and raises the event.
 */
#include "hero/FinishGatesCollisionDetector.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "hero/FinishGatesDataMessage.h"
#include "hero/SimpleFinishGate.h"
#include "kit/bus/InteractiveMessages.h"
#include "kit/bus/MessageExtension.h"
#include "stack/HeroStack.h"

namespace Quib::Interactive {

FinishGatesCollisionDetector::FinishGatesCollisionDetector(Engine::Transform& hero, Hero::HeroStack& heroStack,
                                                           Engine::Component& frames)
    : _hero(&hero), _heroStack(&heroStack) {
    _finishGateData.reserve(16);
    _disposable.Add(Zelmaron::MessageExtension::Receive<FinishGates::FinishGatesDataMessage>().Subscribe(
        [this](const FinishGates::FinishGatesDataMessage& m) {
            SimpleFinishGate* gate = m.Data();
            // A gate already in the list is not added again, which would also count it twice in
            // `_openable`.
            const bool known = std::any_of(_finishGateData.begin(), _finishGateData.end(),
                                           [gate](const Engine::Ref<SimpleFinishGate>& g) { return g.Get() == gate; });
            if (!gate || known) return;
            _finishGateData.emplace_back(gate);
            if (!gate->IsDeadEnd()) ++_openable;
        }));
    _disposable.Add(frames.EveryUpdate().Skip(1).Subscribe([this](const Engine::Rx::Unit&) { Check(); }));
}

int FinishGatesCollisionDetector::Stars() const {
    // With 5 openable gates, 5 opened give 3 stars, 3 give 2 (6 >= 5) and 2 give 1 (4 < 5). With
    // none openable or none opened the result is 1.
    if (_openable > 0 && _opened >= _openable) return 3;
    return _opened * 2 >= _openable && _opened > 0 ? 2 : 1;
}

void FinishGatesCollisionDetector::Check() {
    const Engine::Transform* hero = _hero.Get();
    if (!hero) return;
    const glm::vec3 position = hero->Position();
    for (const auto& ref : _finishGateData) {
        SimpleFinishGate* gate = ref.Get();
        if (gate && gate->HasReachedGates(position)) {
            CheckGates(*gate);
            // At most one gate is handled per frame. The return is also needed because CheckGates
            // may erase from the list this loop walks.
            return;
        }
    }
}

void FinishGatesCollisionDetector::CheckGates(SimpleFinishGate& gate) {
    const Hero::HeroStack* stack = _heroStack.Get();
    const int count = stack ? stack->CurrentStackCount() : 0;
    if (gate.CanOpen(count)) {
        std::erase_if(_finishGateData, [&gate](const Engine::Ref<SimpleFinishGate>& g) { return g.Get() == &gate; });
        ++_opened;
        _multiplier = gate.CoinMultiplier();
        gate.Open();
        return;
    }
    Engine::Log::Infof("finish gate '{}' stops the hero with {} threads ({} gates opened)", gate.GetGameObject().Name(),
                       count, _opened);
    // Stored before the event is raised, so that listeners can already read LastGate().
    _lastGate = Engine::Ref<SimpleFinishGate>(&gate);
    _disposable.Clear();
    _lastGateReached.Raise();
}

}  // namespace Quib::Interactive
