#pragma once
// Base of the collider components (box, sphere, capsule). Shape values are in the object's space
// and scaled by its transform; the object's layer is the collider's layer and the component's
// enabled flag is the collider's enabled flag. Changes are picked up before the next physics step.
//
// A collider belongs to the nearest enabled Rigidbody on its object or an ancestor; without one
// it is static. Contact streams deliver on the main thread during the physics step's dispatch:
// enter/exit of trigger pairs (either collider a trigger) on the trigger streams, of solid pairs on
// the collision streams. The Collider* handed to a handler is valid for that call only; keep a
// Ref<Collider> to hold on to it. A disabled, deactivated or destroyed collider leaves its pairs
// without an exit event.
#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/physics/components/Collision.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"

namespace Engine::Physics {

class PhysicsSystem;
class Rigidbody;

class Collider : public Component {
public:
    ~Collider() override;

    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    const glm::vec3& Center() const { return center_; }
    void SetCenter(const glm::vec3& center);

    // World axis-aligned bounds from the transform as it is now (any time, also when disabled).
    Physics::Bounds Bounds() const;
    // The nearest enabled Rigidbody on this object or an ancestor; null for a static collider.
    Rigidbody* AttachedRigidbody() const;

    Rx::Observable<Collider*> OnTriggerEnter() const;
    Rx::Observable<Collider*> OnTriggerExit() const;
    Rx::Observable<Collision> OnCollisionEnter() const;
    Rx::Observable<Collision> OnCollisionExit() const;

    // The shape in the object's space (shape kind, centre, size, trigger flag).
    virtual ColliderDesc Shape() const = 0;

    // True while the physics world holds this collider (created, with a physics system, valid shape).
    bool IsRegistered() const;

    struct Streams {
        Rx::Subject<Collider*> triggerEnter;
        Rx::Subject<Collider*> triggerExit;
        Rx::Subject<Collision> collisionEnter;
        Rx::Subject<Collision> collisionExit;
    };

protected:
    Collider();
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Subclasses call this when a shape value changed at run time.
    void ShapeChanged();

    glm::vec3 center_{0.0f};
    bool isTrigger_ = false;

private:
    friend class PhysicsSystem;

    // Makes the physics system sync this collider at its next step.
    void Resync();

    // Made by the first subscription: most colliders (the road) are never listened to.
    Streams& StreamsMade() const;
    // A stream of this collider that holds it weakly: subscribing after its end gives nothing.
    template <class T>
    Rx::Observable<T> StreamOf(Rx::Subject<T> Streams::*member) const;
    mutable std::unique_ptr<Streams> streams_;
    PhysicsSystem* physics_ = nullptr;  // while registered; the system outlives every component
    // Registration state, kept by the physics system.
    ColliderId id_ = 0;
    BodyId body_ = NoBody;
    std::size_t slot_ = 0;
    unsigned long long poseVersion_ = ~0ull;
    unsigned long long bodiesEpoch_ = 0;
    int layer_ = 0;
    bool shapeDirty_ = false;
    bool layerError_ = false;
};

}  // namespace Engine::Physics
