#pragma once
// Physics as part of the frame loop: owns the World, applies the build list's layer matrix, and at
// each fixed step (with the runtime's fixed step, Time::FixedDeltaTime()):
//   1. sends what changed since the last step: body poses of moved transforms (kinematic bodies
//      follow their transforms; a moved dynamic body is teleported), forces, and for the colliders
//      whose transforms moved or whose layer or shape changed (the runtime's moved list; after a
//      body was added or removed, every collider; after one came back from an inactive object, the
//      colliders below it) their layer, shape, body and pose; a collider that is not active and
//      enabled waits for its enable;
//   2. steps the world;
//   3. writes the poses of dynamic bodies back to their transforms;
//   4. dispatches the step's contact events in the world's order (exits, then enters, by pair),
//      each to both colliders (first the one registered first).
// A handler may deactivate, destroy or create objects; the world sees it from the next step. An
// event is delivered to a collider only while it is alive, enabled and active, and never with a
// destroyed collider as its other side. A handler that throws is logged and the dispatch goes on.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/System.h"
#include "engine/physics/World.h"

namespace Engine {
struct BuildList;
class Component;
class Transform;
}

namespace Engine::Physics {

class Collider;
class Rigidbody;

class PhysicsSystem final : public System {
public:
    static constexpr SystemSlot Slot = SystemSlot::Physics;

    // Applies the build list's layer matrix.
    explicit PhysicsSystem(Runtime& runtime);
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    World& GetWorld() { return world_; }
    const World& GetWorld() const { return world_; }
    void ApplyLayerMatrix(const BuildList& build);
    long long StepCount() const { return steps_; }

    void FixedStep(float dt) override;
    // The static colliders a frame added (a load's) go into the broadphase in that frame.
    void LateUpdate(float scaledDt) override;

    // Used by the components.
    void AddCollider(Collider& collider);
    void SetColliderEnabled(Collider& collider, bool enabled);
    void RemoveCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    // A body whose object went inactive keeps its place in the world, out of the simulation, for its
    // next enable; a body disabled on an active object leaves the world.
    void EnableBody(Rigidbody& body);
    void DisableBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);

private:
    struct Pending {
        Ref<Collider> a;
        Ref<Collider> b;
        bool enter = false;
        bool trigger = false;
    };

    void SyncBodies(float dt);
    void SyncColliders();
    void SyncCollider(Collider& c);
    void WriteBack();
    void Dispatch();
    static void Deliver(Collider* receiver, Collider* other, bool enter, bool trigger);
    Rigidbody* RegisteredBodyOf(const Collider& c) const;
    Collider* AsCollider(Engine::Component& component);
    void ResyncCollidersBelow(const Rigidbody& body);
    template <class T>
    static void SwapRemove(std::vector<T*>& list, T& item);

    World world_;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;     // in the simulation
    std::vector<Rigidbody*> outBodies_;  // kept in the world while their objects are inactive
    std::vector<Pending> pending_;
    std::vector<Collider*> below_;  // scratch of ResyncCollidersBelow
    // By component type index: whether the type is a collider (-1: not seen yet), so that the
    // components of a moved transform are told apart without a cast each.
    std::vector<signed char> colliderTypes_;
    unsigned long long bodiesEpoch_ = 1;
    unsigned long long syncedEpoch_ = 0;  // bodiesEpoch_ of the last full collider sync
    long long steps_ = 0;
    bool dispatching_ = false;
};

}  // namespace Engine::Physics
