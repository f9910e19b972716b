/*
 * Keeps the physics world and the scene's transforms in step, and passes contacts on to the
 * colliders' streams. Components register here; each fixed step then pushes changes in, steps the
 * world, writes poses back and dispatches events. Changes are found by comparing stamps: a
 * transform version per body and collider, and bodiesEpoch_, which rises whenever a body is added
 * or removed and so forces a look at every collider. Each registered component stores its index in
 * the list that holds it, so the lists and the slots must change together.
 */
#include "engine/physics/components/PhysicsSystem.h"

#include <string>

#include "engine/io/BuildList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Log.h"
#include "engine/physics/components/Collider.h"
#include "engine/physics/components/Rigidbody.h"

namespace Engine::Physics {
namespace {

Pose WorldPose(const Transform& t) { return Pose{t.Position(), glm::normalize(t.Rotation()), t.LossyScale()}; }

// The pose of `owner` in the frame of `body` (an ancestor or itself), from the local values in
// between: exact, so a body that moves leaves it unchanged.
Pose RelativePose(const Transform& owner, const Transform& body) {
    // Composes from the owner upwards and stops before the body, so the body's own local values
    // stay out and a collider on the body's object keeps the default pose. A child at (0, 1, 0)
    // under an unrotated parent at (2, 0, 0) with scale 2 ends at (2, 0, 0) + 2 * (0, 1, 0) = (2,
    // 2, 0).
    Pose rel;
    for (const Transform* t = &owner; t && t != &body; t = t->Parent()) {
        const glm::quat r = glm::normalize(t->LocalRotation());
        rel = Pose{t->LocalPosition() + r * (t->LocalScale() * rel.position), r * rel.rotation, t->LocalScale() * rel.scale};
    }
    return rel;
}

std::string PathOf(const GameObject& object) {
    std::string path = object.Name();
    for (const Transform* t = object.GetTransform().Parent(); t; t = t->Parent()) path = t->GetGameObject().Name() + "/" + path;
    return path;
}

std::string Where(const Component& c) { return std::string(c.TypeName()) + " on '" + PathOf(c.GetGameObject()) + "'"; }

bool ValidLayer(int layer) { return layer >= 0 && layer < LayerCount; }

// The collider's address travels through the world as its user value, and Dispatch turns it back
// into a pointer. That holds only while a collider leaves the world before its memory goes, which
// RemoveCollider sees to.
std::uint64_t UserOf(Collider& c) { return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&c)); }
Collider* ColliderOf(std::uint64_t user) { return reinterpret_cast<Collider*>(static_cast<std::uintptr_t>(user)); }

}  // namespace

template <class T>
void PhysicsSystem::SwapRemove(std::vector<T*>& list, T& item) {
    // Removal in constant time, at the price of the list's order: taking A out of [A, B, C] gives
    // [C, B], and C's slot becomes 0. An item that isn't at its recorded slot is left alone.
    const std::size_t slot = item.slot_;
    if (slot >= list.size() || list[slot] != &item) return;
    list[slot] = list.back();
    list[slot]->slot_ = slot;
    list.pop_back();
}

PhysicsSystem::PhysicsSystem(Runtime& runtime) : System(runtime) {
    ApplyLayerMatrix(runtime.Build());
    pending_.reserve(64);
    below_.reserve(64);
    // One entry per component type known now, all at -1 for not seen yet; AsCollider fills them in
    // as it meets the types.
    colliderTypes_.assign(runtime.Types().Components().size(), -1);
}

PhysicsSystem::~PhysicsSystem() {
    // physics_ still points here, so the zero id is what keeps a collider's later OnDestroy or
    // destructor from calling into this system.
    for (Collider* c : colliders_) c->id_ = 0;
    for (Rigidbody* b : bodies_) b->id_ = NoBody;
    for (Rigidbody* b : outBodies_) b->id_ = NoBody;
}

void PhysicsSystem::ApplyLayerMatrix(const BuildList& build) {
    for (int a = 0; a < LayerCount; ++a) {
        // Starting at b = a visits each unordered pair once, a layer with itself included: three
        // layers would take 6 calls.
        for (int b = a; b < LayerCount; ++b) world_.SetLayerCollision(a, b, build.LayersCollide(a, b));
    }
}

// ---------------------------------------------------------------- registration

Rigidbody* PhysicsSystem::RegisteredBodyOf(const Collider& c) const {
    // Most colliders are static: no body registered, no search up the hierarchy.
    if (bodies_.empty()) return nullptr;
    Rigidbody* body = c.AttachedRigidbody();
    // If the nearest enabled body isn't registered or simulated here, the collider counts as
    // static; the search doesn't go on to a body further up.
    return body && body->id_ != NoBody && body->physics_ == this && body->simulated_ ? body : nullptr;
}

// The colliders that may belong to another body now sync at the next step.
void PhysicsSystem::ResyncCollidersBelow(const Rigidbody& b) {
    below_.clear();
    b.GetGameObject().GetAllInChildren<Collider>(below_);
    for (Collider* c : below_) c->Resync();
}

void PhysicsSystem::AddCollider(Collider& c) {
    if (c.id_ != 0 && c.physics_ == this) return;
    ColliderDesc desc = c.Shape();
    desc.enabled = c.IsActiveAndEnabled();
    desc.layer = c.GetGameObject().Layer();
    c.layerError_ = false;
    if (!ValidLayer(desc.layer)) {
        Log::Error(Where(c) + ": layer " + std::to_string(desc.layer) + " is outside 0-31; using layer 0");
        desc.layer = 0;
        // Set along with layer 0, so that SyncCollider, which still sees the bad layer on the
        // object, doesn't log it a second time.
        c.layerError_ = true;
    }
    desc.user = UserOf(c);
    Rigidbody* body = RegisteredBodyOf(c);
    const Transform& t = c.GetTransform();
    try {
        // The pose must match the choice of body: relative to the body if there is one, otherwise
        // in world space. SyncCollider follows the same rule.
        c.id_ = world_.AddCollider(desc, body ? body->id_ : NoBody, body ? RelativePose(t, body->GetTransform()) : WorldPose(t));
    } catch (const std::exception& e) {
        Log::Error(Where(c) + ": " + e.what() + " (the collider takes no part in physics)");
        c.id_ = 0;
        return;
    }
    c.physics_ = this;
    c.GetTransform().SetWatched(Watcher::Physics, true);
    c.body_ = body ? body->id_ : NoBody;
    c.layer_ = desc.layer;
    // These stamps record what the world has just been given, so the next sync skips this collider
    // unless something changes after this point.
    c.poseVersion_ = t.Version();
    c.bodiesEpoch_ = bodiesEpoch_;
    c.shapeDirty_ = false;
    c.slot_ = colliders_.size();
    colliders_.push_back(&c);
}

void PhysicsSystem::SetColliderEnabled(Collider& c, bool enabled) {
    if (c.id_ == 0 || c.physics_ != this) return;
    world_.SetColliderEnabled(c.id_, enabled);
    if (enabled) c.Resync();  // changes made while it was disabled
}

void PhysicsSystem::RemoveCollider(Collider& c) {
    if (c.id_ == 0 || c.physics_ != this) return;
    world_.RemoveCollider(c.id_);
    SwapRemove(colliders_, c);
    c.id_ = 0;
    c.body_ = NoBody;
    c.physics_ = nullptr;
}

void PhysicsSystem::AddBody(Rigidbody& b) {
    if (b.id_ != NoBody && b.physics_ == this) return;
    const Transform& t = b.GetTransform();
    try {
        b.id_ = world_.AddBody(b.Desc(), WorldPose(t));
    } catch (const std::exception& e) {
        Log::Error(Where(b) + ": " + e.what() + " (the body takes no part in physics)");
        b.id_ = NoBody;
        return;
    }
    b.physics_ = this;
    b.simulated_ = true;
    b.syncedVersion_ = t.Version();
    b.slot_ = bodies_.size();
    bodies_.push_back(&b);
    // Colliders already registered may belong to this body; the new epoch makes the next
    // SyncColliders visit them all.
    ++bodiesEpoch_;
    if (!b.isKinematic_) {
        // Velocity goes in before the impulse, so that the impulse adds to it. A kinematic body
        // gets neither, and the kept values are cleared below in both cases.
        if (b.hasPendingVelocity_) world_.SetVelocity(b.id_, b.pendingVelocity_);
        if (b.pendingImpulse_ != glm::vec3(0.0f)) world_.AddImpulse(b.id_, b.pendingImpulse_);
    }
    b.hasPendingVelocity_ = false;
    b.pendingVelocity_ = glm::vec3(0.0f);
    b.pendingImpulse_ = glm::vec3(0.0f);
}

void PhysicsSystem::EnableBody(Rigidbody& b) {
    if (b.id_ == NoBody || b.physics_ != this || b.simulated_) return;
    const Transform& t = b.GetTransform();
    try {
        // The transform may have moved while the body was out of the simulation, so its pose is
        // refreshed before it takes part again.
        world_.SetBodyPose(b.id_, WorldPose(t));
    } catch (const std::exception& e) {
        Log::Error(Where(b) + ": " + e.what());
    }
    world_.SetBodyEnabled(b.id_, true);
    // Has to run before slot_ is overwritten, because the slot still refers to outBodies_ here.
    SwapRemove(outBodies_, b);
    b.simulated_ = true;
    b.syncedVersion_ = t.Version();
    b.slot_ = bodies_.size();
    bodies_.push_back(&b);
    ResyncCollidersBelow(b);
}

void PhysicsSystem::DisableBody(Rigidbody& b) {
    if (b.id_ == NoBody || b.physics_ != this || !b.simulated_) return;
    if (b.GetGameObject().ActiveInHierarchy()) {
        // Only the component: its colliders stay, as static ones or another body's, and keep touching.
        RemoveBody(b);
        return;
    }
    world_.SetBodyEnabled(b.id_, false);
    SwapRemove(bodies_, b);
    b.simulated_ = false;
    // A force still waiting for a step is dropped, so it can't act after a later enable.
    b.pendingForce_ = glm::vec3(0.0f);
    b.slot_ = outBodies_.size();
    outBodies_.push_back(&b);
}

void PhysicsSystem::RemoveBody(Rigidbody& b) {
    if (b.id_ == NoBody || b.physics_ != this) return;
    world_.RemoveBody(b.id_);  // its colliders stay in place as static ones until the next sync
    // simulated_ tells which list holds the body, so it may be cleared only after this removal.
    SwapRemove(b.simulated_ ? bodies_ : outBodies_, b);
    b.simulated_ = false;
    b.id_ = NoBody;
    b.pendingForce_ = glm::vec3(0.0f);
    b.physics_ = nullptr;
    ++bodiesEpoch_;
}

// ---------------------------------------------------------------- the step

void PhysicsSystem::FixedStep(float dt) {
    // A nested step would reach Dispatch and clear pending_ while the outer loop is still walking
    // it.
    if (dispatching_) {
        Log::Error("PhysicsSystem::FixedStep called from a contact handler; ignored");
        return;
    }
    SyncBodies(dt);
    SyncColliders();
    world_.Step(dt);
    ++steps_;
    // Comes before Dispatch so that contact handlers see the transforms as this step left them.
    WriteBack();
    Dispatch();
}

void PhysicsSystem::LateUpdate(float) { world_.Prepare(); }

void PhysicsSystem::SyncBodies(float dt) {
    for (Rigidbody* b : bodies_) {
        try {
            const Transform& t = b->GetTransform();
            if (t.Version() != b->syncedVersion_) {
                world_.SetBodyPose(b->id_, WorldPose(t));
                b->syncedVersion_ = t.Version();
            }
            if (b->pendingForce_ != glm::vec3(0.0f)) {
                // A force becomes an impulse over one step: 10 newtons with a dt of 0.02 s give
                // 0.2 newton-seconds. It is then cleared, so a lasting push must be added again
                // for each step.
                world_.AddImpulse(b->id_, b->pendingForce_ * dt);
                b->pendingForce_ = glm::vec3(0.0f);
            }
        } catch (const std::exception& e) {
            Log::Error(Where(*b) + ": " + e.what());
            // Marks the failed pose as handled; otherwise the same error would be logged at every
            // step until the transform changed.
            b->syncedVersion_ = b->GetTransform().Version();
        }
    }
}

void PhysicsSystem::SyncColliders() {
    const std::vector<Transform*>& moved = GetRuntime().TakeMovedTransforms(Watcher::Physics);
    auto sync = [this](Collider& c) {
        try {
            SyncCollider(c);
        } catch (const std::exception& e) {
            Log::Error(Where(c) + ": " + e.what());
            // Treats the collider as up to date after a failure, so that it is tried again at its
            // next change and not at every step.
            c.poseVersion_ = c.GetTransform().Version();
            c.bodiesEpoch_ = bodiesEpoch_;
            c.shapeDirty_ = false;
        }
    };
    // syncedEpoch_ starts at 0 and bodiesEpoch_ at 1, so the first step always makes the full
    // pass.
    if (syncedEpoch_ != bodiesEpoch_) {
        // Bodies came or went: any collider may belong to another body now.
        syncedEpoch_ = bodiesEpoch_;
        for (Collider* c : colliders_) sync(*c);
        return;
    }
    for (Transform* t : moved) {
        if (t->IsDestroyed()) continue;
        for (const auto& component : t->GetGameObject().Components()) {
            Collider* c = AsCollider(*component);
            if (c && c->id_ != 0 && c->physics_ == this) sync(*c);
        }
    }
}

Collider* PhysicsSystem::AsCollider(Component& component) {
    const std::size_t type = component.Type().index;
    if (type >= colliderTypes_.size()) return dynamic_cast<Collider*>(&component);  // registered after this world
    // The cast runs once per type; its result is stored as 0 or 1 and answers for later components
    // of that type.
    if (colliderTypes_[type] < 0) colliderTypes_[type] = dynamic_cast<Collider*>(&component) != nullptr;
    return colliderTypes_[type] ? static_cast<Collider*>(&component) : nullptr;
}

void PhysicsSystem::SyncCollider(Collider& c) {
    if (!c.IsActiveAndEnabled()) return;  // it syncs when enabled
    const int layer = c.GetGameObject().Layer();
    if (layer != c.layer_) {
        if (ValidLayer(layer)) {
            world_.SetLayer(c.id_, layer);
            c.layer_ = layer;
            c.layerError_ = false;
        } else if (!c.layerError_) {
            c.layerError_ = true;
            Log::Error(Where(c) + ": layer " + std::to_string(layer) + " is outside 0-31; keeping layer " +
                       std::to_string(c.layer_));
        }
    }
    if (c.shapeDirty_) {
        c.shapeDirty_ = false;
        // Shape() fills in only the collider's own values. Enabled flag, layer and user value are
        // added here, since the whole description is replaced and Dispatch needs the user value to
        // find the collider.
        ColliderDesc desc = c.Shape();
        desc.enabled = world_.Desc(c.id_).enabled;
        desc.layer = c.layer_;
        desc.user = UserOf(c);
        world_.SetColliderDesc(c.id_, desc);
    }
    const Transform& t = c.GetTransform();
    // Both stamps must match: the version covers movement, the epoch a possible change of body.
    if (t.Version() == c.poseVersion_ && c.bodiesEpoch_ == bodiesEpoch_) return;
    c.poseVersion_ = t.Version();
    c.bodiesEpoch_ = bodiesEpoch_;
    Rigidbody* body = RegisteredBodyOf(c);
    const BodyId id = body ? body->id_ : NoBody;
    const Pose pose = body ? RelativePose(t, body->GetTransform()) : WorldPose(t);
    if (id != c.body_) {
        world_.SetColliderBody(c.id_, id, pose);
        c.body_ = id;
    } else {
        world_.SetColliderPose(c.id_, pose);
    }
}

void PhysicsSystem::WriteBack() {
    for (Rigidbody* b : bodies_) {
        if (b->isKinematic_ || world_.IsSleeping(b->id_)) continue;
        const Pose pose = world_.BodyPose(b->id_);
        Transform& t = b->GetTransform();
        t.SetPosition(pose.position);
        t.SetRotation(pose.rotation);
        // Setting the pose changes the transform's version; recording it keeps SyncBodies from
        // taking the system's own write for a teleport.
        b->syncedVersion_ = t.Version();
    }
}

void PhysicsSystem::Dispatch() {
    pending_.clear();
    for (const ContactEvent& e : world_.Events()) {
        Collider* a = ColliderOf(world_.User(e.a));
        Collider* b = ColliderOf(world_.User(e.b));
        // References for the whole step are taken before the first handler runs, because a handler
        // may destroy a collider that a later event names.
        pending_.push_back(Pending{Ref<Collider>(a), Ref<Collider>(b), e.enter, e.trigger});
    }
    dispatching_ = true;
    for (const Pending& p : pending_) {
        Deliver(p.a.Get(), p.b.Get(), p.enter, p.trigger);
        // Both sides are looked up again, so if the first handler destroyed either collider, this
        // call gets null and delivers nothing.
        Deliver(p.b.Get(), p.a.Get(), p.enter, p.trigger);
    }
    dispatching_ = false;
}

void PhysicsSystem::Deliver(Collider* receiver, Collider* other, bool enter, bool trigger) {
    // Only the receiver has to be active and enabled; the other side just has to exist. Without
    // streams_ nobody has ever subscribed to this collider.
    if (!receiver || !other || !receiver->IsActiveAndEnabled() || !receiver->streams_) return;
    Collider::Streams& s = *receiver->streams_;
    try {
        if (trigger) {
            (enter ? s.triggerEnter : s.triggerExit).OnNext(other);
        } else {
            (enter ? s.collisionEnter : s.collisionExit).OnNext(Collision{other});
        }
    } catch (const std::exception& e) {
        Log::Error(Where(*receiver) + ": contact handler failed: " + e.what());
    }
}

}  // namespace Engine::Physics
