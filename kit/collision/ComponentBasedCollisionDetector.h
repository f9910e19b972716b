#pragma once
// Reports each beginning of contact of one collider with an object that carries a T (found by the
// selector from the touched collider), handing out that T. Binds at construction: a trigger
// collider is watched through its trigger-enter stream, a solid one through its collision-enter
// stream. Filters, in order: the other object's layer must be targetLayer (-1 lets every layer
// through), the detector must be enabled, the selector must find something. Nothing is raised
// after Dispose(). The T* is valid during the handler; keep an Engine::Ref to hold it longer.
#include <functional>

#include "engine/physics/components/Collider.h"
#include "engine/rx/Event.h"
#include "engine/rx/SubscriptionBag.h"
#include "kit/collision/ComponentSelector.h"

namespace Zelmaron::Collision {

template <class T>
class ComponentBasedCollisionDetector final : public Engine::Rx::IDisposable {
public:
    using Selector = std::function<T*(Engine::Physics::Collider*)>;
    static constexpr int AnyLayer = -1;

    ComponentBasedCollisionDetector(Engine::Physics::Collider& collider, Selector selector, int targetLayer)
        : selector_(std::move(selector)), targetLayer_(targetLayer) {
        if (collider.IsTrigger()) {
            disposable_.Add(collider.OnTriggerEnter().Subscribe([this](Engine::Physics::Collider* other) { Handle(other); }));
        } else {
            disposable_.Add(collider.OnCollisionEnter().Subscribe(
                [this](const Engine::Physics::Collision& c) { Handle(c.Other()); }));
        }
    }
    ComponentBasedCollisionDetector(Engine::Physics::Collider& collider, int targetLayer)
        : ComponentBasedCollisionDetector(collider, &ComponentSelector::OnObject<T>, targetLayer) {}
    ~ComponentBasedCollisionDetector() override { Dispose(); }
    ComponentBasedCollisionDetector(const ComponentBasedCollisionDetector&) = delete;
    ComponentBasedCollisionDetector& operator=(const ComponentBasedCollisionDetector&) = delete;

    Engine::Rx::Event<T*>& Collided() { return collided_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    void Dispose() override { disposable_.Clear(); }

private:
    void Handle(Engine::Physics::Collider* other) {
        if (targetLayer_ != AnyLayer && other->GetGameObject().Layer() != targetLayer_) return;
        if (!enabled_) return;
        T* found = selector_ ? selector_(other) : nullptr;
        if (!found) return;
        collided_.Raise(found);
    }

    Engine::Rx::SubscriptionBag disposable_;
    Engine::Rx::Event<T*> collided_;
    Selector selector_;
    int targetLayer_;
    bool enabled_ = true;
};

}  // namespace Zelmaron::Collision
