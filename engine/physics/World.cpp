#include "engine/physics/World.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <LinearMath/btPoolAllocator.h>

#include "engine/physics/BulletShapes.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/InputChecks.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/ShapeDims.h"
#include "engine/physics/TreeBroadphase.h"

// Two back-end worlds share one dispatcher:
//   - the contact broadphase holds one proxy per enabled collider (exact shapes, boxes without
//     margin); after each step its pairs are filtered and tested with a GJK distance query, which
//     gives the touching set for the event stream, kinematic-static pairs included. A pair of which
//     neither collider moved or changed since the last step keeps its last result untested, so
//     sleeping bodies keep their contacts at no cost;
//   - the dynamics world holds what takes part in collision response: one collision object per
//     enabled solid static collider and one rigid body per body, whose compound shape holds the
//     body's enabled solid colliders. Triggers are never in it, so they never push. Colliders join,
//     leave and move inside a body's compound in place; the body stays in the world. A body of one
//     solid collider at its origin collides with that collider's shape instead of its compound:
//     pairs of plain shapes take their algorithms and manifolds from the dispatcher's pools, where
//     compound pairs allocate their own caches.
// Both broadphases keep static colliders in a tree of their own, built in bulk after a load. A
// disabled collider or body keeps its proxies and shapes, parked, so switching it off and on again
// allocates nothing.

namespace Engine::Physics {
namespace {

btVector3 ToBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(const glm::quat& q) {
    const glm::quat n = glm::normalize(q);
    return {n.x, n.y, n.z, n.w};
}
glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
btVector3 FreeAxes(glm::bvec3 frozen) {
    return {frozen.x ? 0.0f : 1.0f, frozen.y ? 0.0f : 1.0f, frozen.z ? 0.0f : 1.0f};
}
std::uint32_t LayerBit(int layer) { return std::uint32_t{1} << layer; }

bool SamePose(const Pose& a, const Pose& b) {
    return a.position == b.position && a.rotation == b.rotation && a.scale == b.scale;
}

// The owner's world pose from the body object's world pose and the owner's pose relative to it.
Pose Compose(const Pose& parent, const Pose& local) {
    const glm::quat r = glm::normalize(parent.rotation);
    return Pose{parent.position + r * (parent.scale * local.position), r * glm::normalize(local.rotation),
                parent.scale * local.scale};
}

// A dynamic body slower than these for two seconds (Bullet's deactivation time) falls asleep.
constexpr float SleepLinearSpeed = 0.05f;   // m/s
constexpr float SleepAngularSpeed = 0.05f;  // rad/s

// Collision algorithms and contact manifolds each come from a pool (one of each per pair of the
// dynamics world), sized to the bodies: a few pairs each (1,000 debris cubes broken at once make
// about 3,600), at least MinPairPool. Up to that many pairs a warm world never calls the heap for
// them; a pool made for the largest scene would cost every world's creation (2 ms for 4,096).
constexpr int MinPairPool = 256;
constexpr int PairsPerBody = 4;

btDefaultCollisionConstructionInfo PooledPairs() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxCollisionAlgorithmPoolSize = MinPairPool;
    info.m_defaultMaxPersistentManifoldPoolSize = MinPairPool;
    return info;
}

// Makes `pool` hold at least `count` elements, doubling, while none is in use (bodies come with a
// load, before their pairs); a pool in use keeps its size and pairs beyond it use the heap.
void GrowIdle(btPoolAllocator& pool, int count) {
    if (pool.getMaxCount() >= count || pool.getUsedCount() > 0) return;
    int size = pool.getMaxCount();
    while (size < count) size *= 2;
    const int element = pool.getElementSize();
    // The dispatcher holds the pool by its address: it is made again in place.
    pool.~btPoolAllocator();
    new (&pool) btPoolAllocator(element, size);
}

struct BodyRec;

// What the dynamics world's pair filter reads from a collision object's user pointer.
struct DynTag {
    BodyRec* body = nullptr;
    std::uint32_t layerBits = 0;  // layers of the solid colliders in the object
};

struct ColliderRec {
    ColliderId id = 0;
    ColliderDesc desc;
    BodyRec* body = nullptr;
    Pose ownerPose;
    const LayerMatrix* layers = nullptr;

    ShapeDims dims;
    std::unique_ptr<btConvexShape> contactShape;  // exact, used for contacts and bounds
    std::unique_ptr<btConvexShape> responseShape; // with margin, used by the dynamics world
    btTransform local = btTransform::getIdentity();  // in the body frame, or world when static
    btTransform world = btTransform::getIdentity();
    btVector3 aabbMin{0, 0, 0};
    btVector3 aabbMax{0, 0, 0};

    btBroadphaseProxy* proxy = nullptr;  // in the contact broadphase, parked while not linked
    bool proxyFixed = false;             // made in the static group
    std::unique_ptr<btCollisionObject> staticObject;
    bool staticInWorld = false;
    DynTag tag;
    bool changed = false;  // moved or changed since the last step: its pairs are tested again

    bool Solid() const { return desc.enabled && !desc.isTrigger; }
    bool InCompound() const { return body && Solid(); }
    bool Linked() const;  // takes part in contacts: enabled, and static or on an enabled body
};

struct BodyRec {
    BodyId id = 0;
    BodyDesc desc;
    Pose pose;
    btCompoundShape compound;  // the enabled solid colliders, in the body frame
    std::unique_ptr<btRigidBody> rigid;
    std::vector<ColliderRec*> colliders;  // sorted by id
    DynTag tag;
    bool enabled = true;  // disabled: kept in the dynamics world, out of the simulation and of every pair

    bool Dynamic() const { return !desc.isKinematic; }
    bool Asleep() const { return rigid->getActivationState() == ISLAND_SLEEPING; }
    bool Awake() const { return enabled && Dynamic() && !Asleep(); }
};

bool ColliderRec::Linked() const { return desc.enabled && (!body || body->enabled); }

bool Reportable(const ColliderRec& a, const ColliderRec& b) {
    return (a.body || b.body) && a.body != b.body && a.layers->Collide(a.desc.layer, b.desc.layer);
}

struct ContactFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return Reportable(*static_cast<const ColliderRec*>(p0->m_clientObject),
                          *static_cast<const ColliderRec*>(p1->m_clientObject));
    }
};

struct DynamicsFilter final : btOverlapFilterCallback {
    const LayerMatrix* layers = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const auto* t0 = static_cast<const DynTag*>(static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
        const auto* t1 = static_cast<const DynTag*>(static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
        if (!t0 || !t1) return true;
        const bool dynamic0 = t0->body && t0->body->Dynamic();
        const bool dynamic1 = t1->body && t1->body->Dynamic();
        if (!dynamic0 && !dynamic1) return false;
        if (t0->body == t1->body) return false;
        return layers->AnyCollide(t0->layerBits, t1->layerBits);
    }
};

// Per-child layer check inside compound shapes (a body's colliders may sit on different layers).
// Response shapes carry their ColliderRec as user pointer; anything else passes.
bool ChildShapesMeet(const btCollisionShape* s0, const btCollisionShape* s1) {
    const auto* a = static_cast<const ColliderRec*>(s0->getUserPointer());
    const auto* b = static_cast<const ColliderRec*>(s1->getUserPointer());
    if (!a || !b) return true;
    return a->layers->Collide(a->desc.layer, b->desc.layer);
}

bool BoxesMeet(const btVector3& aMin, const btVector3& aMax, const btVector3& bMin, const btVector3& bMax) {
    for (int i = 0; i < 3; ++i) {
        if (aMin[i] - bMax[i] > ContactOffset || bMin[i] - aMax[i] > ContactOffset) return false;
    }
    return true;
}

bool ShapesTouch(const ColliderRec& a, const ColliderRec& b) {
    if (!BoxesMeet(a.aabbMin, a.aabbMax, b.aabbMin, b.aabbMax)) return false;
    btVector3 guess = b.world.getOrigin() - a.world.getOrigin();
    if (guess.length2() < 1e-12f) guess = btVector3(1, 0, 0);
    btGjkEpaSolver2::sResults result;
    // Distance() works on the shapes without their margins; false means the cores overlap.
    if (!btGjkEpaSolver2::Distance(a.contactShape.get(), a.world, b.contactShape.get(), b.world, guess, result))
        return true;
    return result.distance - a.contactShape->getMargin() - b.contactShape->getMargin() <= ContactOffset;
}

}  // namespace

struct World::Impl {
    LayerMatrix layers;
    ContactFilter contactFilter;
    DynamicsFilter dynamicsFilter;
    btDefaultCollisionConfiguration config{PooledPairs()};
    btCollisionDispatcher dispatcher{&config};
    TreeBroadphase dynamicsBroadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &dynamicsBroadphase, &solver, &config};
    TreeBroadphase contactBroadphase;
    ContactTracker tracker;
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};

    std::unordered_map<ColliderId, std::unique_ptr<ColliderRec>> colliders;
    std::unordered_map<BodyId, std::unique_ptr<BodyRec>> bodies;
    std::vector<BodyRec*> bodyOrder;  // in creation order
    std::vector<std::unique_ptr<btConvexShape>> retired;  // replaced shapes, freed at the next step
    std::vector<ColliderRec*> changedColliders;  // those whose `changed` is set
    std::size_t sleepers = 0;  // dynamic bodies asleep after the last step (bodies only wake in between)
    ColliderId nextCollider = 1;
    BodyId nextBody = 1;

    Impl() {
        retired.reserve(64);  // a collider's removal in play allocates nothing
        dynamicsFilter.layers = &layers;
        dynamics.getPairCache()->setOverlapFilterCallback(&dynamicsFilter);
        dynamics.setForceUpdateAllAabbs(false);  // static objects update their bounds when moved
        dynamics.setGravity(ToBt(gravity));
        contactBroadphase.getOverlappingPairCache()->setOverlapFilterCallback(&contactFilter);
        // The library's callbacks are process-wide; worlds on several threads set them once.
        static std::once_flag callbacks;
        std::call_once(callbacks, [] {
            gCompoundChildShapePairCallback = &ChildShapesMeet;
            gCompoundCompoundChildShapePairCallback = &ChildShapesMeet;
        });
    }

    ~Impl() {
        for (auto& [id, c] : colliders) Drop(*c);
        for (BodyRec* b : bodyOrder) dynamics.removeRigidBody(b->rigid.get());
    }

    ColliderRec& FindCollider(ColliderId id, const char* call) const {
        const auto it = colliders.find(id);
        if (it == colliders.end())
            throw std::out_of_range(std::string(call) + ": unknown collider " + std::to_string(id));
        return *it->second;
    }

    BodyRec& FindBody(BodyId id, const char* call) const {
        const auto it = bodies.find(id);
        if (it == bodies.end()) throw std::out_of_range(std::string(call) + ": unknown body " + std::to_string(id));
        return *it->second;
    }

    void MarkChanged(ColliderRec& c) {
        if (c.changed) return;
        c.changed = true;
        changedColliders.push_back(&c);
    }

    // Sets the collider's place in its frame; returns its size once scaled.
    ShapeDims Place(ColliderRec& c) const {
        const Pose& o = c.ownerPose;
        const glm::quat rotation = glm::normalize(o.rotation);
        glm::vec3 offset = o.position + rotation * (o.scale * c.desc.center);
        glm::vec3 shapeScale = o.scale;
        if (c.body) {
            offset *= c.body->pose.scale;
            shapeScale *= c.body->pose.scale;
        }
        c.local = btTransform(ToBt(rotation), ToBt(offset));
        return ScaleShape(c.desc, shapeScale);
    }

    // Makes the collider's shapes for `dims` (the old ones are freed at the next step).
    void Reshape(ColliderRec& c, const ShapeDims& dims) {
        if (c.contactShape && c.responseShape && ResizeBulletShape(*c.contactShape, c.dims, dims, 0.0f) &&
            ResizeBulletShape(*c.responseShape, c.dims, dims, ResponseBoxMargin(dims))) {
            c.dims = dims;
            return;
        }
        c.dims = dims;
        if (c.contactShape) retired.push_back(std::move(c.contactShape));
        if (c.responseShape) retired.push_back(std::move(c.responseShape));
        c.contactShape = MakeBulletShape(dims, 0.0f);
        c.responseShape = MakeBulletShape(dims, ResponseBoxMargin(dims));
        c.responseShape->setUserPointer(&c);
    }

    // Place() and, when the size changed, Reshape(). Callers take the collider out of its body's
    // compound first and put it back after.
    void UpdatePlacement(ColliderRec& c) {
        const ShapeDims dims = Place(c);
        if (!c.contactShape || dims != c.dims) Reshape(c, dims);
    }

    static btVector3 Offset() { return btVector3(ContactOffset, ContactOffset, ContactOffset); }

    // Places the collider in the world from its frame and, when that moved it, refreshes its bounds
    // and proxy.
    void UpdateWorld(ColliderRec& c) {
        const btTransform world = c.body ? c.body->rigid->getWorldTransform() * c.local : c.local;
        btVector3 min, max;
        c.contactShape->getAabb(world, min, max);
        if (world == c.world && min == c.aabbMin && max == c.aabbMax) return;
        c.world = world;
        c.aabbMin = min;
        c.aabbMax = max;
        MarkChanged(c);
        if (c.proxy) contactBroadphase.setAabb(c.proxy, c.aabbMin - Offset(), c.aabbMax + Offset(), &dispatcher);
        if (c.staticInWorld) {
            c.staticObject->setWorldTransform(c.world);
            dynamics.updateSingleAabb(c.staticObject.get());
        }
    }

    // Wakes the sleeping dynamic bodies that a solid collider reaches (bounds within the contact offset,
    // layers that meet): what may rest on it or lean against it, when it moves, changes or goes.
    void Disturb(const ColliderRec& c) {
        if (sleepers == 0 || !c.Linked() || c.desc.isTrigger) return;
        for (BodyRec* b : bodyOrder) {
            if (!b->Dynamic() || !b->Asleep() || !layers.AnyCollide(LayerBit(c.desc.layer), b->tag.layerBits)) continue;
            btVector3 min, max;
            b->rigid->getAabb(min, max);
            if (BoxesMeet(c.aabbMin, c.aabbMax, min, max)) b->rigid->activate();
        }
    }

    void DisturbBody(const BodyRec& b) {
        for (const ColliderRec* c : b.colliders) Disturb(*c);
    }

    // Puts a linked collider into the contact broadphase (its parked proxy when it has one of the
    // right group) and, when static and solid, the dynamics world.
    void Link(ColliderRec& c) {
        if (!c.Linked()) return;
        if (c.proxy && c.proxyFixed == !c.body) {
            contactBroadphase.setAabb(c.proxy, c.aabbMin - Offset(), c.aabbMax + Offset(), &dispatcher);
            contactBroadphase.Unpark(c.proxy);
        } else {
            if (c.proxy) contactBroadphase.destroyProxy(c.proxy, &dispatcher);
            c.proxyFixed = !c.body;
            const int group = c.body ? btBroadphaseProxy::DefaultFilter : btBroadphaseProxy::StaticFilter;
            c.proxy = contactBroadphase.createProxy(c.aabbMin - Offset(), c.aabbMax + Offset(),
                                                    c.contactShape->getShapeType(), &c, group,
                                                    btBroadphaseProxy::AllFilter, &dispatcher);
        }
        MarkChanged(c);
        if (!c.body && c.Solid()) {
            if (!c.staticObject) c.staticObject = std::make_unique<btCollisionObject>();
            c.tag = DynTag{nullptr, LayerBit(c.desc.layer)};
            c.staticObject->setCollisionShape(c.responseShape.get());
            c.staticObject->setWorldTransform(c.world);
            c.staticObject->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            c.staticObject->setUserPointer(&c.tag);
            dynamics.addCollisionObject(c.staticObject.get(), btBroadphaseProxy::StaticFilter,
                                        btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            // Static objects rest: pairs with sleeping bodies are skipped and their bounds are never refreshed.
            c.staticObject->forceActivationState(ISLAND_SLEEPING);
            c.staticInWorld = true;
        }
    }

    // Takes the collider out of contacts (its proxy waits, parked) and out of the dynamics world.
    void Unlink(ColliderRec& c) {
        if (c.proxy) contactBroadphase.Park(c.proxy);
        if (c.staticInWorld) {
            dynamics.removeCollisionObject(c.staticObject.get());
            c.staticInWorld = false;
        }
    }

    void Drop(ColliderRec& c) {
        Unlink(c);
        if (c.proxy) contactBroadphase.destroyProxy(c.proxy, &dispatcher);
        c.proxy = nullptr;
    }

    int ChildIndex(const ColliderRec& c) const {
        const btCompoundShape& compound = c.body->compound;
        for (int i = 0; i < compound.getNumChildShapes(); ++i)
            if (compound.getChildShape(i) == c.responseShape.get()) return i;
        return -1;
    }

    void AddChild(ColliderRec& c) {
        if (c.InCompound()) c.body->compound.addChildShape(c.local, c.responseShape.get());
    }

    void RemoveChild(ColliderRec& c) {
        if (!c.InCompound()) return;
        c.body->compound.removeChildShapeByIndex(ChildIndex(c));
        c.body->compound.recalculateLocalAabb();
    }

    void MoveChild(ColliderRec& c) {
        if (c.InCompound()) c.body->compound.updateChildTransform(ChildIndex(c), c.local);
    }

    static btCollisionShape* ResponseShape(BodyRec& b) {
        btCompoundShape& compound = b.compound;
        if (compound.getNumChildShapes() == 1 && compound.getChildTransform(0) == btTransform::getIdentity())
            return compound.getChildShape(0);
        return &compound;
    }

    // After the body's compound changed: its layers, shape, mass, bounds; a dynamic body wakes.
    void CompoundChanged(BodyRec& b) {
        std::uint32_t bits = 0;
        for (const ColliderRec* c : b.colliders)
            if (c->Solid()) bits |= LayerBit(c->desc.layer);
        btCollisionShape* shape = ResponseShape(b);
        const bool reshaped = shape != b.rigid->getCollisionShape();
        if (reshaped) b.rigid->setCollisionShape(shape);
        if (b.Dynamic()) ApplyMass(b);
        dynamics.updateSingleAabb(b.rigid.get());
        // The pair filter reads the body's layers, and a pair's algorithm its shapes: the pairs are
        // made again.
        if (bits != b.tag.layerBits || reshaped) dynamicsBroadphase.Refresh(b.rigid->getBroadphaseHandle());
        b.tag.layerBits = bits;
        b.rigid->activate();
    }

    void ApplyGravity(BodyRec& b) {
        btRigidBody& r = *b.rigid;
        if (b.desc.useGravity) {
            r.setFlags(r.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            r.setGravity(ToBt(gravity));
        } else {
            r.setFlags(r.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            r.setGravity(btVector3(0, 0, 0));
        }
    }

    void ApplyMass(BodyRec& b) {
        btRigidBody& r = *b.rigid;
        if (b.desc.isKinematic) {
            r.setMassProps(0.0f, btVector3(0, 0, 0));
        } else {
            btVector3 inertia(0, 0, 0);
            if (b.compound.getNumChildShapes() > 0) b.compound.calculateLocalInertia(b.desc.mass, inertia);
            r.setMassProps(b.desc.mass, inertia);
        }
        r.updateInertiaTensor();
        ApplyGravity(b);
    }

    // Gives the rigid body the flags, mass and free axes of the body's kind.
    void ApplyKind(BodyRec& b) {
        btRigidBody& r = *b.rigid;
        int flags = r.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
        if (b.desc.isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        r.setCollisionFlags(flags);
        ApplyMass(b);
        r.setLinearFactor(FreeAxes(b.desc.freezePosition));
        r.setAngularFactor(FreeAxes(b.desc.freezeRotation));
    }

    // Kinematic bodies never sleep, so that what they touch wakes.
    void Activate(BodyRec& b) {
        b.rigid->forceActivationState(b.desc.isKinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        b.rigid->setDeactivationTime(0);
    }

    // Adds the body to the dynamics world as what it is now.
    void AddToWorld(BodyRec& b) {
        ApplyKind(b);
        dynamics.addRigidBody(b.rigid.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        Activate(b);
    }

    static void Stop(btRigidBody& r) {
        r.setLinearVelocity(btVector3(0, 0, 0));
        r.setAngularVelocity(btVector3(0, 0, 0));
        r.clearForces();
    }

    // The body and its colliders leave the simulation and every pair (contacts without an exit), and
    // stop; everything they hold stays for EnableBody.
    void DisableBody(BodyRec& b) {
        DisturbBody(b);
        b.enabled = false;
        for (ColliderRec* c : b.colliders) {
            if (!c->desc.enabled) continue;
            Unlink(*c);
            tracker.Forget(c->id);
        }
        Stop(*b.rigid);
        b.rigid->forceActivationState(DISABLE_SIMULATION);
        dynamicsBroadphase.Park(b.rigid->getBroadphaseHandle());
    }

    void EnableBody(BodyRec& b) {
        b.enabled = true;
        Activate(b);
        dynamics.updateSingleAabb(b.rigid.get());
        dynamicsBroadphase.Unpark(b.rigid->getBroadphaseHandle());
        for (ColliderRec* c : b.colliders) Link(*c);
        DisturbBody(b);
    }

    void SetBodyTransform(BodyRec& b) {
        const btTransform t(ToBt(b.pose.rotation), ToBt(b.pose.position));
        b.rigid->setWorldTransform(t);
        b.rigid->setInterpolationWorldTransform(t);
        if (b.rigid->isInWorld()) dynamics.updateSingleAabb(b.rigid.get());
    }

    void Refilter() {
        contactBroadphase.RefreshAll(&dispatcher);
        dynamicsBroadphase.RefreshAll(&dispatcher);
        for (auto& [id, c] : colliders) MarkChanged(*c);
        for (BodyRec* b : bodyOrder) b->rigid->activate();
    }

    void ApplyDesc(ColliderRec& c, const ColliderDesc& desc) {
        Disturb(c);
        RemoveChild(c);
        Unlink(c);
        if (c.desc.enabled && !desc.enabled) tracker.Forget(c.id);
        c.desc = desc;
        UpdatePlacement(c);
        UpdateWorld(c);
        Link(c);
        AddChild(c);
        if (c.body) CompoundChanged(*c.body);
        Disturb(c);
    }

    void Step(float dt) {
        retired.clear();
        bool awake = false;
        for (const BodyRec* b : bodyOrder) awake = awake || b->Awake();
        if (awake && dt > 0)
            dynamics.stepSimulation(dt, 0, dt);
        else
            dynamicsBroadphase.calculateOverlappingPairs(&dispatcher);  // builds what was added, as a step would
        sleepers = 0;
        for (BodyRec* b : bodyOrder) {
            if (!b->enabled || !b->Dynamic()) continue;
            if (b->Asleep()) {
                ++sleepers;
                continue;
            }
            for (ColliderRec* c : b->colliders) UpdateWorld(*c);
        }
        contactBroadphase.calculateOverlappingPairs(&dispatcher);

        tracker.BeginStep();
        btBroadphasePairArray& pairs = contactBroadphase.getOverlappingPairCache()->getOverlappingPairArray();
        for (int i = 0; i < pairs.size(); ++i) {
            const auto& a = *static_cast<const ColliderRec*>(pairs[i].m_pProxy0->m_clientObject);
            const auto& b = *static_cast<const ColliderRec*>(pairs[i].m_pProxy1->m_clientObject);
            if (!Reportable(a, b)) continue;
            const bool touching = a.changed || b.changed ? ShapesTouch(a, b) : tracker.IsTouching(a.id, b.id);
            if (touching) tracker.Add(a.id, b.id, a.desc.isTrigger || b.desc.isTrigger);
        }
        tracker.EndStep();
        for (ColliderRec* c : changedColliders) c->changed = false;
        changedColliders.clear();
    }
};

World::World() : impl_(std::make_unique<Impl>()) {}
World::~World() = default;

void World::SetGravity(glm::vec3 gravity) {
    CheckFinite(gravity, "Physics::World::SetGravity", "gravity");
    impl_->gravity = gravity;
    impl_->dynamics.setGravity(ToBt(gravity));
    for (BodyRec* b : impl_->bodyOrder) {
        impl_->ApplyGravity(*b);
        b->rigid->activate();
    }
}

glm::vec3 World::Gravity() const { return impl_->gravity; }

void World::SetLayerCollision(int a, int b, bool collide) {
    if (impl_->layers.Collide(a, b) == collide) return;
    impl_->layers.Set(a, b, collide);
    impl_->Refilter();
}

bool World::LayersCollide(int a, int b) const { return impl_->layers.Collide(a, b); }

BodyId World::AddBody(const BodyDesc& desc, const Pose& pose) {
    constexpr const char* call = "Physics::World::AddBody";
    CheckBodyDesc(desc, call);
    CheckPose(pose, call);
    auto rec = std::make_unique<BodyRec>();
    BodyRec& b = *rec;
    b.id = impl_->nextBody++;
    b.desc = desc;
    b.pose = pose;
    b.tag.body = &b;
    btRigidBody::btRigidBodyConstructionInfo info(desc.mass, nullptr, &b.compound, btVector3(0, 0, 0));
    info.m_linearSleepingThreshold = SleepLinearSpeed;
    info.m_angularSleepingThreshold = SleepAngularSpeed;
    b.rigid = std::make_unique<btRigidBody>(info);
    b.rigid->setUserPointer(&b.tag);
    impl_->SetBodyTransform(b);
    impl_->AddToWorld(b);
    impl_->bodyOrder.push_back(&b);
    impl_->bodies.emplace(b.id, std::move(rec));
    const int pairs = PairsPerBody * static_cast<int>(std::min<std::size_t>(impl_->bodies.size(), 1u << 20));
    GrowIdle(*impl_->config.getPersistentManifoldPool(), pairs);
    GrowIdle(*impl_->config.getCollisionAlgorithmPool(), pairs);
    return b.id;
}

void World::RemoveBody(BodyId id) {
    BodyRec& b = impl_->FindBody(id, "Physics::World::RemoveBody");
    // Its colliders stay where they are, so what rests on them keeps resting.
    for (ColliderRec* c : b.colliders) {
        impl_->Unlink(*c);
        c->ownerPose = Compose(b.pose, c->ownerPose);
        c->body = nullptr;
        impl_->UpdatePlacement(*c);
        impl_->UpdateWorld(*c);
        impl_->Link(*c);
    }
    impl_->dynamics.removeRigidBody(b.rigid.get());
    std::erase(impl_->bodyOrder, &b);
    impl_->bodies.erase(id);
}

bool World::HasBody(BodyId id) const { return impl_->bodies.contains(id); }

void World::SetBodyEnabled(BodyId id, bool enabled) {
    BodyRec& b = impl_->FindBody(id, "Physics::World::SetBodyEnabled");
    if (b.enabled == enabled) return;
    if (enabled)
        impl_->EnableBody(b);
    else
        impl_->DisableBody(b);
}

bool World::IsBodyEnabled(BodyId id) const { return impl_->FindBody(id, "Physics::World::IsBodyEnabled").enabled; }

void World::SetBodyPose(BodyId id, const Pose& pose) {
    constexpr const char* call = "Physics::World::SetBodyPose";
    BodyRec& b = impl_->FindBody(id, call);
    CheckPose(pose, call);
    if (b.Dynamic()) {
        // A dynamic body's pose moves on its own; compare with where it is now.
        const btTransform& t = b.rigid->getWorldTransform();
        b.pose.position = ToGlm(t.getOrigin());
        b.pose.rotation = ToGlm(t.getRotation());
    }
    if (SamePose(b.pose, pose)) return;
    const bool rescaled = b.pose.scale != pose.scale;
    impl_->DisturbBody(b);
    b.pose = pose;
    impl_->SetBodyTransform(b);
    for (ColliderRec* c : b.colliders) {
        if (rescaled) {
            impl_->RemoveChild(*c);
            impl_->UpdatePlacement(*c);
            impl_->AddChild(*c);
        }
        impl_->UpdateWorld(*c);
    }
    if (rescaled) impl_->CompoundChanged(b);
    b.rigid->activate();
    impl_->DisturbBody(b);
}

Pose World::BodyPose(BodyId id) const {
    const BodyRec& b = impl_->FindBody(id, "Physics::World::BodyPose");
    const btTransform& t = b.rigid->getWorldTransform();
    return Pose{ToGlm(t.getOrigin()), ToGlm(t.getRotation()), b.pose.scale};
}

void World::SetKinematic(BodyId id, bool kinematic) {
    BodyRec& b = impl_->FindBody(id, "Physics::World::SetKinematic");
    if (b.desc.isKinematic == kinematic) return;
    b.desc.isKinematic = kinematic;
    Impl::Stop(*b.rigid);
    if (!b.enabled) {
        // Out of every pair: the kind applies now and pairs are made when the body is enabled.
        impl_->ApplyKind(b);
        return;
    }
    // Bullet takes a body's kind when it joins the world.
    impl_->dynamics.removeRigidBody(b.rigid.get());
    impl_->AddToWorld(b);
}

bool World::IsKinematic(BodyId id) const { return impl_->FindBody(id, "Physics::World::IsKinematic").desc.isKinematic; }

bool World::IsSleeping(BodyId id) const {
    const BodyRec& b = impl_->FindBody(id, "Physics::World::IsSleeping");
    return b.Dynamic() && b.Asleep();
}

void World::SetUseGravity(BodyId id, bool useGravity) {
    BodyRec& b = impl_->FindBody(id, "Physics::World::SetUseGravity");
    b.desc.useGravity = useGravity;
    impl_->ApplyGravity(b);
    b.rigid->activate();
}

bool World::UsesGravity(BodyId id) const { return impl_->FindBody(id, "Physics::World::UsesGravity").desc.useGravity; }

void World::SetMass(BodyId id, float mass) {
    constexpr const char* call = "Physics::World::SetMass";
    BodyRec& b = impl_->FindBody(id, call);
    CheckMass(mass, call);
    b.desc.mass = mass;
    impl_->ApplyMass(b);
    b.rigid->activate();
}

float World::Mass(BodyId id) const { return impl_->FindBody(id, "Physics::World::Mass").desc.mass; }

void World::SetFreeze(BodyId id, glm::bvec3 position, glm::bvec3 rotation) {
    BodyRec& b = impl_->FindBody(id, "Physics::World::SetFreeze");
    b.desc.freezePosition = position;
    b.desc.freezeRotation = rotation;
    btRigidBody& r = *b.rigid;
    r.setLinearFactor(FreeAxes(position));
    r.setAngularFactor(FreeAxes(rotation));
    r.setLinearVelocity(r.getLinearVelocity() * FreeAxes(position));
    r.setAngularVelocity(r.getAngularVelocity() * FreeAxes(rotation));
    r.activate();
}

glm::vec3 World::Velocity(BodyId id) const {
    const BodyRec& b = impl_->FindBody(id, "Physics::World::Velocity");
    return b.Dynamic() ? ToGlm(b.rigid->getLinearVelocity()) : glm::vec3(0.0f);
}

void World::SetVelocity(BodyId id, glm::vec3 velocity) {
    constexpr const char* call = "Physics::World::SetVelocity";
    BodyRec& b = impl_->FindBody(id, call);
    CheckFinite(velocity, call, "velocity");
    if (!b.Dynamic()) return;
    const btVector3 v = ToBt(velocity) * FreeAxes(b.desc.freezePosition);
    if (v == b.rigid->getLinearVelocity()) return;
    b.rigid->setLinearVelocity(v);
    b.rigid->activate();
}

void World::AddImpulse(BodyId id, glm::vec3 impulse) {
    constexpr const char* call = "Physics::World::AddImpulse";
    BodyRec& b = impl_->FindBody(id, call);
    CheckFinite(impulse, call, "impulse");
    if (!b.Dynamic() || impulse == glm::vec3(0.0f)) return;
    b.rigid->applyCentralImpulse(ToBt(impulse));
    b.rigid->activate();
}

std::size_t World::BodyCount() const { return impl_->bodies.size(); }

ColliderId World::AddCollider(const ColliderDesc& desc, BodyId bodyId, const Pose& ownerPose) {
    constexpr const char* call = "Physics::World::AddCollider";
    CheckColliderDesc(desc, call);
    CheckPose(ownerPose, call);
    BodyRec* body = bodyId == NoBody ? nullptr : &impl_->FindBody(bodyId, call);
    auto rec = std::make_unique<ColliderRec>();
    ColliderRec& c = *rec;
    c.id = impl_->nextCollider++;
    c.desc = desc;
    c.body = body;
    c.ownerPose = ownerPose;
    c.layers = &impl_->layers;
    impl_->UpdatePlacement(c);
    impl_->UpdateWorld(c);
    impl_->Link(c);
    impl_->colliders.emplace(c.id, std::move(rec));
    if (body) {
        body->colliders.push_back(&c);  // ids grow, so the list stays sorted
        impl_->AddChild(c);
        impl_->CompoundChanged(*body);
    }
    impl_->Disturb(c);
    return c.id;
}

void World::RemoveCollider(ColliderId id) {
    ColliderRec& c = impl_->FindCollider(id, "Physics::World::RemoveCollider");
    impl_->Disturb(c);
    impl_->RemoveChild(c);
    impl_->Drop(c);
    impl_->tracker.Forget(id);
    if (c.changed) std::erase(impl_->changedColliders, &c);
    BodyRec* body = c.body;
    if (body) std::erase(body->colliders, &c);
    impl_->retired.push_back(std::move(c.responseShape));  // contact algorithms may still point at it
    impl_->colliders.erase(id);
    if (body) impl_->CompoundChanged(*body);
}

bool World::HasCollider(ColliderId id) const { return impl_->colliders.contains(id); }

void World::SetColliderPose(ColliderId id, const Pose& ownerPose) {
    constexpr const char* call = "Physics::World::SetColliderPose";
    ColliderRec& c = impl_->FindCollider(id, call);
    if (SamePose(c.ownerPose, ownerPose)) return;  // the stored pose was checked already
    CheckPose(ownerPose, call);
    impl_->Disturb(c);
    c.ownerPose = ownerPose;
    const ShapeDims dims = impl_->Place(c);
    if (dims != c.dims) {
        impl_->RemoveChild(c);
        impl_->Unlink(c);
        impl_->Reshape(c, dims);
        impl_->UpdateWorld(c);
        impl_->Link(c);
        impl_->AddChild(c);
    } else {
        impl_->UpdateWorld(c);
        impl_->MoveChild(c);
    }
    if (c.body) impl_->CompoundChanged(*c.body);
    impl_->Disturb(c);
}

void World::SetColliderBody(ColliderId id, BodyId bodyId, const Pose& ownerPose) {
    constexpr const char* call = "Physics::World::SetColliderBody";
    ColliderRec& c = impl_->FindCollider(id, call);
    CheckPose(ownerPose, call);
    BodyRec* body = bodyId == NoBody ? nullptr : &impl_->FindBody(bodyId, call);
    BodyRec* old = c.body;
    impl_->Disturb(c);
    impl_->RemoveChild(c);
    impl_->Unlink(c);
    if (old) std::erase(old->colliders, &c);
    c.body = body;
    c.ownerPose = ownerPose;
    impl_->UpdatePlacement(c);
    impl_->UpdateWorld(c);
    impl_->Link(c);
    if (body) {
        auto& list = body->colliders;
        list.insert(std::lower_bound(list.begin(), list.end(), &c,
                                     [](const ColliderRec* l, const ColliderRec* r) { return l->id < r->id; }),
                    &c);
        impl_->AddChild(c);
        impl_->CompoundChanged(*body);
    }
    if (old && old != body) impl_->CompoundChanged(*old);
    impl_->Disturb(c);
}

BodyId World::ColliderBody(ColliderId id) const {
    const ColliderRec& c = impl_->FindCollider(id, "Physics::World::ColliderBody");
    return c.body ? c.body->id : NoBody;
}

void World::SetColliderDesc(ColliderId id, const ColliderDesc& desc) {
    constexpr const char* call = "Physics::World::SetColliderDesc";
    ColliderRec& c = impl_->FindCollider(id, call);
    CheckColliderDesc(desc, call);
    impl_->ApplyDesc(c, desc);
}

const ColliderDesc& World::Desc(ColliderId id) const { return impl_->FindCollider(id, "Physics::World::Desc").desc; }

void World::SetColliderEnabled(ColliderId id, bool enabled) {
    ColliderRec& c = impl_->FindCollider(id, "Physics::World::SetColliderEnabled");
    if (c.desc.enabled == enabled) return;
    ColliderDesc desc = c.desc;
    desc.enabled = enabled;
    impl_->ApplyDesc(c, desc);
}

void World::SetTrigger(ColliderId id, bool trigger) {
    ColliderRec& c = impl_->FindCollider(id, "Physics::World::SetTrigger");
    if (c.desc.isTrigger == trigger) return;
    ColliderDesc desc = c.desc;
    desc.isTrigger = trigger;
    impl_->ApplyDesc(c, desc);
}

bool World::IsTrigger(ColliderId id) const { return impl_->FindCollider(id, "Physics::World::IsTrigger").desc.isTrigger; }

void World::SetLayer(ColliderId id, int layer) {
    constexpr const char* call = "Physics::World::SetLayer";
    ColliderRec& c = impl_->FindCollider(id, call);
    LayerMatrix::CheckLayer(layer, call);
    if (c.desc.layer == layer) return;
    ColliderDesc desc = c.desc;
    desc.layer = layer;
    impl_->ApplyDesc(c, desc);
}

void World::SetUser(ColliderId id, std::uint64_t user) {
    impl_->FindCollider(id, "Physics::World::SetUser").desc.user = user;
}

std::uint64_t World::User(ColliderId id) const { return impl_->FindCollider(id, "Physics::World::User").desc.user; }

Bounds World::WorldBounds(ColliderId id) const {
    const ColliderRec& c = impl_->FindCollider(id, "Physics::World::WorldBounds");
    return Bounds{ToGlm(c.aabbMin), ToGlm(c.aabbMax)};
}

std::size_t World::ColliderCount() const { return impl_->colliders.size(); }

void World::Step(float dt) {
    if (!std::isfinite(dt) || dt < 0)
        throw std::invalid_argument("Physics::World::Step: dt must be finite and >= 0 (got " + std::to_string(dt) + ")");
    impl_->Step(dt);
}

void World::Prepare() {
    impl_->dynamicsBroadphase.InsertPending();
    impl_->contactBroadphase.InsertPending();
}

std::span<const ContactEvent> World::Events() const { return impl_->tracker.Events(); }

bool World::Touching(ColliderId a, ColliderId b) const { return impl_->tracker.IsTouching(a, b); }

}  // namespace Engine::Physics
