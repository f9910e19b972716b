#include "engine/physics/TreeBroadphase.h"

#include <algorithm>

namespace Engine::Physics {

struct TreeBroadphase::Proxy : btBroadphaseProxy {
    using btBroadphaseProxy::btBroadphaseProxy;
    // The tree owns the node; it is freed when the proxy is removed from the tree.
    btDbvtNode* leaf = nullptr;  // null while pending
    bool fixed = false;
    bool parked = false;
    // Slots in all_, pending_, dirty_ and stale_ (-1: not listed).
    int all = -1;
    int pending = -1;
    int dirty = -1;
    int stale = -1;
};

namespace {

// How far a moving proxy's tree box reaches beyond its box.
constexpr btScalar MovingMargin = 0.05f;

// Constant-time removal that does not keep order: the last entry fills the gap. Removing A from
// [A, B, C] gives [C, B], with C's slot set to 0. When p is itself the last entry, the slot write
// in the middle touches p, so the -1 has to come last.
template <class P>
void Unlist(std::vector<P*>& list, int P::*slot, P& p) {
    const int i = p.*slot;
    list[i] = list.back();
    list[i]->*slot = i;
    list.pop_back();
    p.*slot = -1;
}

btDbvtVolume Volume(const btVector3& min, const btVector3& max) { return btDbvtVolume::FromMM(min, max); }

// Adapts a lambda to the tree's visitor interface and passes it the proxy stored in each leaf
// reached.
template <class F>
struct Visit final : btDbvt::ICollide {
    F f;
    explicit Visit(F fn) : f(fn) {}
    void Process(const btDbvtNode* n) override { f(n->data); }
};

}  // namespace

TreeBroadphase::TreeBroadphase() {
    // The pair cache grows its hash tables only as pairs are added: pairs of stand-in proxies,
    // added and removed, make room for a scene's usual pairs before any step needs it.
    constexpr int kStandIns = 24;  // 276 pairs
    std::vector<btBroadphaseProxy> standIns(kStandIns);
    for (int i = 0; i < kStandIns; ++i) {
        standIns[static_cast<std::size_t>(i)].m_uniqueId = i + 1;
        standIns[static_cast<std::size_t>(i)].m_collisionFilterGroup = -1;
        standIns[static_cast<std::size_t>(i)].m_collisionFilterMask = -1;
    }
    for (int i = 0; i < kStandIns; ++i)
        for (int j = i + 1; j < kStandIns; ++j) pairs_.addOverlappingPair(&standIns[static_cast<std::size_t>(i)], &standIns[static_cast<std::size_t>(j)]);
    btBroadphasePairArray& array = pairs_.getOverlappingPairArray();
    while (array.size() > 0) pairs_.removeOverlappingPair(array[array.size() - 1].m_pProxy0, array[array.size() - 1].m_pProxy1, nullptr);
    // The trees' searches take their stack from here (the library reserves 64 at the first).
    stack_.reserve(128);
}

// Live and recycled proxies are both owned here; the trees free only their nodes.
TreeBroadphase::~TreeBroadphase() {
    for (Proxy* p : all_) delete p;
    for (Proxy* p : free_) delete p;
}

btBroadphaseProxy* TreeBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int, void* userPtr,
                                               int group, int mask, btDispatcher*) {
    Proxy* p = nullptr;
    if (free_.empty()) {
        p = new Proxy(aabbMin, aabbMax, userPtr, group, mask);
    } else {
        // The assignment below resets the leaf, the flags and every list slot, so nothing of the
        // proxy's former life remains.
        p = free_.back();
        free_.pop_back();
        *p = Proxy(aabbMin, aabbMax, userPtr, group, mask);
    }
    // The pair cache hashes and orders proxies by this id, so a recycled proxy also needs a new
    // one.
    p->m_uniqueId = nextId_++;
    p->fixed = (group & btBroadphaseProxy::StaticFilter) != 0;
    p->all = static_cast<int>(all_.size());
    all_.push_back(p);
    if (p->fixed) {
        p->pending = static_cast<int>(pending_.size());
        pending_.push_back(p);
    } else {
        btDbvtVolume v = Volume(aabbMin, aabbMax);
        v.Expand(btVector3(MovingMargin, MovingMargin, MovingMargin));
        p->leaf = moving_.insert(v, p);
    }
    MarkDirty(*p);
    return p;
}

void TreeBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    auto& p = *static_cast<Proxy*>(proxy);
    // A pending proxy has no leaf yet, so it leaves the waiting list instead of a tree.
    if (p.pending >= 0)
        Unlist(pending_, &Proxy::pending, p);
    else
        (p.fixed ? fixed_ : moving_).remove(p.leaf);
    if (p.dirty >= 0) Unlist(dirty_, &Proxy::dirty, p);
    if (p.stale >= 0) Unlist(stale_, &Proxy::stale, p);
    Unlist(all_, &Proxy::all, p);
    // Done at once rather than through the stale list: the proxy may be reused by the next
    // createProxy(), and no pair may still point at it then.
    pairs_.removeOverlappingPairsContainingProxy(&p, dispatcher);
    free_.push_back(&p);
}

void TreeBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                             btDispatcher*) {
    auto& p = *static_cast<Proxy*>(proxy);
    p.m_aabbMin = aabbMin;
    p.m_aabbMax = aabbMax;
    if (!p.leaf || p.parked) return;  // pending or parked: placed with its latest box later
    // A fixed proxy that moves (a bobbing trigger) keeps an enlarged box from its first move on, as
    // moving proxies do: small moves then leave its tree alone.
    btDbvtVolume v = Volume(aabbMin, aabbMax);
    if ((p.fixed ? fixed_ : moving_).update(p.leaf, v, MovingMargin)) MarkDirty(p);
}

void TreeBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
    aabbMin = proxy->m_aabbMin;
    aabbMax = proxy->m_aabbMax;
}

void TreeBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& callback,
                             const btVector3& aabbMin, const btVector3& aabbMax) {
    // Fixed proxies created since the last build must be in the tree for the query to find them.
    InsertPending();
    Visit visit([&](void* data) {
        if (auto* p = static_cast<Proxy*>(data); !p->parked) callback.process(p);
    });
    // Moving proxies are reported by their enlarged boxes, so a hit is only a candidate. The
    // searches share stack_, so a callback must not start another one on this broadphase.
    for (btDbvt* tree : {&fixed_, &moving_}) {
        tree->rayTestInternal(tree->m_root, rayFrom, rayTo, callback.m_rayDirectionInverse, callback.m_signs,
                              callback.m_lambda_max, aabbMin, aabbMax, stack_, visit);
    }
}

void TreeBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) {
    InsertPending();
    Visit visit([&](void* data) {
        if (auto* p = static_cast<Proxy*>(data); !p->parked) callback.process(p);
    });
    const btDbvtVolume v = Volume(aabbMin, aabbMax);
    for (btDbvt* tree : {&fixed_, &moving_}) tree->collideTVNoStackAlloc(tree->m_root, v, stack_, visit);
}

// Being const, this cannot build the waiting proxies, so it adds their boxes one by one. The first
// box replaces the initial zero box, which keeps the origin out of the result; with no proxies the
// result is that zero box. Parked proxies in a tree still count.
void TreeBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    btDbvtVolume bounds = Volume(btVector3(0, 0, 0), btVector3(0, 0, 0));
    bool any = false;
    const auto add = [&](const btDbvtVolume& v) {
        if (any) {
            Merge(bounds, v, bounds);
        } else {
            bounds = v;
            any = true;
        }
    };
    for (const btDbvt* tree : {&fixed_, &moving_})
        if (tree->m_root) add(tree->m_root->volume);
    for (const Proxy* p : pending_) add(Volume(p->m_aabbMin, p->m_aabbMax));
    aabbMin = bounds.Mins();
    aabbMax = bounds.Maxs();
}

void TreeBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    // Comes first because the search below reads each dirty proxy's leaf.
    InsertPending();
    // Must precede the search: afterwards it would also delete the pairs just found.
    DropStalePairs(dispatcher);
    if (dirty_.empty()) return;
    for (Proxy* p : dirty_) SearchPairs(*p);
    // Pairs whose boxes moved apart; backwards, as a removal moves the last pair into its slot.
    btBroadphasePairArray& array = pairs_.getOverlappingPairArray();
    for (int i = array.size() - 1; i >= 0; --i) {
        auto* a = static_cast<Proxy*>(array[i].m_pProxy0);
        auto* b = static_cast<Proxy*>(array[i].m_pProxy1);
        // A pair can only have separated if one of its boxes changed. Tree volumes are compared,
        // so a moving proxy keeps its pair until the enlarged boxes part.
        if ((a->dirty < 0 && b->dirty < 0) || Intersect(a->leaf->volume, b->leaf->volume)) continue;
        pairs_.removeOverlappingPair(a, b, dispatcher);
    }
    // The marks are cleared only now because the scan above reads them.
    for (Proxy* p : dirty_) p->dirty = -1;
    dirty_.clear();
}

void TreeBroadphase::Refresh(btBroadphaseProxy* proxy) {
    auto& p = *static_cast<Proxy*>(proxy);
    MarkStale(p);
    // A parked proxy is not searched; Unpark() marks it dirty when it returns.
    if (!p.parked) MarkDirty(p);
}

void TreeBroadphase::Park(btBroadphaseProxy* proxy) {
    auto& p = *static_cast<Proxy*>(proxy);
    if (p.parked) return;
    p.parked = true;
    MarkStale(p);
    // Its leaf stays in the tree, so a search must not start from it; searches that reach it skip
    // it by the flag.
    if (p.dirty >= 0) Unlist(dirty_, &Proxy::dirty, p);
}

void TreeBroadphase::Unpark(btBroadphaseProxy* proxy) {
    auto& p = *static_cast<Proxy*>(proxy);
    if (!p.parked) return;
    p.parked = false;
    // Without a leaf the proxy is still pending and will be built with its latest box. A stale
    // mark left by Park() stays, so parking and unparking between two updates drops the old pairs
    // and then searches afresh.
    if (p.leaf) {
        btDbvtVolume v = Volume(p.m_aabbMin, p.m_aabbMax);
        if (p.fixed)
            fixed_.update(p.leaf, v);
        else
            moving_.update(p.leaf, v, MovingMargin);
    }
    MarkDirty(p);
}

void TreeBroadphase::RefreshAll(btDispatcher* dispatcher) {
    btBroadphasePairArray& array = pairs_.getOverlappingPairArray();
    // Pairs go immediately, unlike in Refresh(). Taking the last one each time means no other pair
    // has to move.
    while (array.size() > 0) {
        const btBroadphasePair& last = array[array.size() - 1];
        pairs_.removeOverlappingPair(last.m_pProxy0, last.m_pProxy1, dispatcher);
    }
    for (Proxy* p : all_)
        if (!p->parked) MarkDirty(*p);
}

void TreeBroadphase::MarkDirty(Proxy& p) {
    // The slot doubles as a membership flag, so a proxy that changes repeatedly is listed and
    // searched once.
    if (p.dirty >= 0) return;
    p.dirty = static_cast<int>(dirty_.size());
    dirty_.push_back(&p);
}

void TreeBroadphase::MarkStale(Proxy& p) {
    if (p.stale >= 0) return;
    p.stale = static_cast<int>(stale_.size());
    stale_.push_back(&p);
}

void TreeBroadphase::DropStalePairs(btDispatcher* dispatcher) {
    if (stale_.empty()) return;
    // Backwards, as a removal moves the last pair into its slot.
    btBroadphasePairArray& array = pairs_.getOverlappingPairArray();
    for (int i = array.size() - 1; i >= 0; --i) {
        auto* a = static_cast<Proxy*>(array[i].m_pProxy0);
        auto* b = static_cast<Proxy*>(array[i].m_pProxy1);
        if (a->stale >= 0 || b->stale >= 0) pairs_.removeOverlappingPair(a, b, dispatcher);
    }
    // Reset after the pass, since either member's mark condemns a pair.
    for (Proxy* p : stale_) p->stale = -1;
    stale_.clear();
}

void TreeBroadphase::InsertPending() {
    if (pending_.empty()) return;
    btDbvtNode* built = BuildTopDown(pending_.data(), pending_.data() + pending_.size(), nullptr);
    fixed_.m_leaves += static_cast<int>(pending_.size());
    if (!fixed_.m_root) {
        fixed_.m_root = built;
    } else {
        // The new leaves join the tree as one subtree beside what was there.
        btDbvtNode* root = NewNode(nullptr);
        root->childs[0] = fixed_.m_root;
        root->childs[1] = built;
        fixed_.m_root->parent = root;
        built->parent = root;
        Merge(root->childs[0]->volume, root->childs[1]->volume, root->volume);
        fixed_.m_root = root;
    }
    for (Proxy* p : pending_) p->pending = -1;
    pending_.clear();
    // Room for every proxy in the lists that steps and switches fill.
    dirty_.reserve(all_.size());
    stale_.reserve(all_.size());
    free_.reserve(all_.size());
}

// Allocated as the tree allocates its own nodes, so that it frees these as its own.
btDbvtNode* TreeBroadphase::NewNode(btDbvtNode* parent) {
    auto* node = new (btAlignedAlloc(sizeof(btDbvtNode), 16)) btDbvtNode();
    node->parent = parent;
    return node;
}

// A level's fixed proxies at once: split at the median along the widest spread of their centres,
// so the tree is balanced (depth log2 n) and built in n log n, not by n descents from the root.
btDbvtNode* TreeBroadphase::BuildTopDown(Proxy** first, Proxy** last, btDbvtNode* parent) {
    btDbvtNode* node = NewNode(parent);
    if (last - first == 1) {
        Proxy& p = **first;
        node->volume = Volume(p.m_aabbMin, p.m_aabbMax);
        // A null second child is how the tree recognises a leaf; the data pointer shares storage
        // with the children.
        node->childs[1] = nullptr;
        node->data = &p;
        p.leaf = node;
        return node;
    }
    const auto centre = [](const Proxy* p) { return (p->m_aabbMin + p->m_aabbMax) * btScalar(0.5); };
    btVector3 low = centre(*first), high = low;
    for (Proxy** p = first + 1; p != last; ++p) {
        low.setMin(centre(*p));
        high.setMax(centre(*p));
    }
    const int axis = (high - low).maxAxis();
    // Splitting by count leaves both halves non-empty, even when all centres coincide: 5 proxies
    // give 2 and 3. The range must hold at least one proxy, which InsertPending() ensures.
    Proxy** middle = first + (last - first) / 2;
    // This reorders pending_ itself, so the pending slots no longer match until InsertPending()
    // clears them.
    std::nth_element(first, middle, last, [&](const Proxy* a, const Proxy* b) { return centre(a)[axis] < centre(b)[axis]; });
    node->childs[0] = BuildTopDown(first, middle, node);
    node->childs[1] = BuildTopDown(middle, last, node);
    Merge(node->childs[0]->volume, node->childs[1]->volume, node->volume);
    return node;
}

// Needs a leaf. Two dirty proxies may find each other twice; the cache keeps one pair.
void TreeBroadphase::SearchPairs(Proxy& p) {
    Visit visit([&](void* data) {
        auto* other = static_cast<Proxy*>(data);
        if (other != &p && !other->parked) pairs_.addOverlappingPair(&p, other);
    });
    moving_.collideTVNoStackAlloc(moving_.m_root, p.leaf->volume, stack_, visit);
    // A fixed proxy skips its own tree, which is what rules out fixed-fixed pairs. An empty tree
    // has a null root, which the call accepts.
    if (!p.fixed) fixed_.collideTVNoStackAlloc(fixed_.m_root, p.leaf->volume, stack_, visit);
}

}  // namespace Engine::Physics
