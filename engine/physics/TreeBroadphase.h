#pragma once
// A broadphase in two trees: fixed proxies (static colliders) and moving ones (bodies).
//
// Proxies created with the StaticFilter group are fixed. They wait in a list until the next
// calculateOverlappingPairs() or InsertPending(), which builds them into the tree at once, top down
// (balanced, n log n): a level load costs one build, not a tree grown leaf by leaf or rebuilt over
// the following steps. Moving proxies, and fixed ones once they move (a bobbing trigger), keep a
// slightly enlarged box so that small moves leave the tree alone.
//
// Pairs are searched only for proxies whose box changed (or that were refreshed) since the last
// search, and only against the moving tree and, for moving proxies, the fixed tree: fixed-fixed
// pairs are never made. A search costs in proportion to what moved; nothing is rebuilt
// periodically. Allocates nothing once its trees, pair cache and lists have grown to the scene.
//
// A parked proxy keeps its place in its tree but takes part in no pair, search or query until it
// is unparked, so that switching an object off and on again allocates nothing. Pairs that a park
// or a refresh drops go at the next calculateOverlappingPairs(), in one pass over the pairs.
// Only .cpp files that include the back-end headers may use it.
#include <vector>

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace Engine::Physics {

class TreeBroadphase final : public btBroadphaseInterface {
public:
    TreeBroadphase();
    ~TreeBroadphase() override;
    TreeBroadphase(const TreeBroadphase&) = delete;
    TreeBroadphase& operator=(const TreeBroadphase&) = delete;

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& callback,
                 const btVector3& aabbMin, const btVector3& aabbMax) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    btOverlappingPairCache* getOverlappingPairCache() override { return &pairs_; }
    const btOverlappingPairCache* getOverlappingPairCache() const override { return &pairs_; }
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
    void printStats() override {}

    // Drops the proxy's pairs and searches them again at the next calculateOverlappingPairs(), so
    // that the pair filter sees what changed.
    void Refresh(btBroadphaseProxy* proxy);
    void RefreshAll(btDispatcher* dispatcher);
    // Takes the proxy out of every pair and search (its pairs go at the next calculateOverlappingPairs())
    // and puts it back, with the box last given to setAabb().
    void Park(btBroadphaseProxy* proxy);
    void Unpark(btBroadphaseProxy* proxy);
    // Builds the waiting fixed proxies into their tree now (else the next search does).
    void InsertPending();

private:
    struct Proxy;

    void MarkDirty(Proxy& p);
    void MarkStale(Proxy& p);
    void DropStalePairs(btDispatcher* dispatcher);
    static btDbvtNode* NewNode(btDbvtNode* parent);
    static btDbvtNode* BuildTopDown(Proxy** first, Proxy** last, btDbvtNode* parent);
    void SearchPairs(Proxy& p);

    btDbvt fixed_;
    btDbvt moving_;
    btHashedOverlappingPairCache pairs_;
    std::vector<Proxy*> pending_;  // fixed proxies not yet in the tree, in creation order
    std::vector<Proxy*> dirty_;    // proxies whose pairs need a search, in the order they changed
    std::vector<Proxy*> stale_;    // proxies whose pairs go at the next search
    std::vector<Proxy*> all_;      // every live proxy, in creation order
    std::vector<Proxy*> free_;     // destroyed proxies, reused by createProxy()
    btNodeStack stack_;
    int nextId_ = 1;
};

}  // namespace Engine::Physics
