/*
 * Turns a collider component's life cycle and property changes into calls on the physics system,
 * and offers its contact events as streams. Enabling registers the collider or switches it back
 * on, disabling only switches it off, and destruction takes it out. Setters leave the physics
 * world alone: they mark the shape and notify the transform's watchers, and the system reads the
 * new values at its next step.
 */
#include "engine/physics/components/Collider.h"

#include <cmath>
#include <typeinfo>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/components/PhysicsSystem.h"
#include "engine/physics/components/Rigidbody.h"
#include "engine/physics/ShapeDims.h"

namespace Engine::Physics {

template <class T>
Rx::Observable<T> Collider::StreamOf(Rx::Subject<T> Streams::*member) const {
    // The Streams object is made when someone subscribes, not when the observable is handed out,
    // so merely asking for one allocates no Streams.
    return Rx::Observable<T>([owner = Ref<const Collider>(this), member](std::function<void(const T&)> next) {
        const Collider* c = owner.Get();
        if (!c) return Rx::Subscription{};
        return (c->StreamsMade().*member).Subscribe(std::move(next));
    });
}

Collider::Collider() = default;

Collider::Streams& Collider::StreamsMade() const {
    if (!streams_) streams_ = std::make_unique<Streams>();
    return *streams_;
}

Collider::~Collider() {
    // After OnDestroy has removed the collider, id_ is 0 and this does nothing; it covers a
    // collider that ends while still registered.
    if (PhysicsSystem* s = physics_; s && id_ != 0) s->RemoveCollider(*this);
}

bool Collider::IsRegistered() const { return id_ != 0 && physics_ != nullptr; }

void Collider::Resync() {
    // The system's epoch starts at 1 and only grows, so 0 never matches it: the next sync works
    // out body and pose again even if the transform's version is unchanged.
    bodiesEpoch_ = 0;
    GetTransform().NotifyWatchers();
}

void Collider::ShapeChanged() {
    shapeDirty_ = true;
    // Before creation the flag is enough: AddCollider reads Shape() itself and then clears it.
    if (IsCreated()) GetTransform().NotifyWatchers();
}

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::SetCenter(const glm::vec3& center) {
    center_ = center;
    ShapeChanged();
}

Physics::Bounds Collider::Bounds() const {
    const Transform& t = GetTransform();
    const glm::vec3 scale = t.LossyScale();
    const glm::quat rotation = glm::normalize(t.Rotation());
    const ColliderDesc desc = Shape();
    const ShapeDims dims = ScaleShape(desc, scale);
    const glm::vec3 center = t.Position() + rotation * (scale * desc.center);
    const glm::mat3 r = glm::mat3_cast(rotation);
    glm::vec3 extents(0.0f);
    switch (dims.kind) {
        case ShapeKind::Box:
            // Column i of r is the box's own axis i in world space; its absolute values give the
            // reach along each world axis. Half extents (2, 1, 1) turned 45 degrees about y reach
            // 0.71 * 2 + 0.71 * 1, about 2.12, in x.
            for (int i = 0; i < 3; ++i) extents += glm::abs(r[i]) * dims.halfExtents[i];
            break;
        case ShapeKind::Sphere:
            extents = glm::vec3(dims.radius);
            break;
        case ShapeKind::Capsule:
            extents = glm::abs(r[dims.axis]) * dims.halfSegment + glm::vec3(dims.radius);
            break;
    }
    return Physics::Bounds{center - extents, center + extents};
}

Rigidbody* Collider::AttachedRigidbody() const {
    for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
        for (const auto& owned : t->GetGameObject().Components()) {
            Component& component = *owned;
            // Rigidbody is final: its exact type, cheaper than a cast through every component.
            if (typeid(component) != typeid(Rigidbody) || component.IsDestroyed() || !component.Enabled()) continue;
            return static_cast<Rigidbody*>(&component);
        }
    }
    return nullptr;
}

Rx::Observable<Collider*> Collider::OnTriggerEnter() const { return StreamOf(&Streams::triggerEnter); }
Rx::Observable<Collider*> Collider::OnTriggerExit() const { return StreamOf(&Streams::triggerExit); }
Rx::Observable<Collision> Collider::OnCollisionEnter() const { return StreamOf(&Streams::collisionEnter); }
Rx::Observable<Collision> Collider::OnCollisionExit() const { return StreamOf(&Streams::collisionExit); }

void Collider::OnEnable() {
    PhysicsSystem& s = GetRuntime().GetSystem<PhysicsSystem>();
    // A zero id also follows a registration that failed, so the next enable tries again.
    if (id_ == 0) {
        s.AddCollider(*this);
    } else {
        s.SetColliderEnabled(*this, true);
    }
}

void Collider::OnDisable() {
    if (PhysicsSystem* s = physics_; s && id_ != 0) s->SetColliderEnabled(*this, false);
}

void Collider::OnDestroy() {
    if (PhysicsSystem* s = physics_; s && id_ != 0) s->RemoveCollider(*this);
}

}  // namespace Engine::Physics
