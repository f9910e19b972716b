/*
 * Drives the life of scene objects: loading, creation, the frame loop and destruction. Frame
 * carries out queued scene loads, then starts, fixed steps, updates and late updates, and finally
 * the queued destructions. New components are numbered and sorted, given OnCreate as a batch, then
 * enabled, which joins their tick lists and queues OnStart. Destruction runs hooks at once but
 * moves the memory to graveyards, which CollectGarbage empties after dropping raw pointers from
 * the shared lists. Kept scratch lists and swapped pairs of lists let play reuse storage.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <atomic>

#include "engine/core/SceneBuilder.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Serializer.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Log.h"
#include "engine/memory/BlockPool.h"

namespace Engine {

namespace {
// One pointer per thread, so runtimes on different threads do not see each other here.
thread_local Runtime* activeRuntime = nullptr;
constexpr int MaxFixedStepsPerFrame = 10;
constexpr int kWarmBlocks = 64;  // free pool blocks of each size ready for play (routines, callables)

std::string Describe(const std::vector<DataError>& errors) {
    std::string text;
    for (const auto& e : errors) text += (text.empty() ? "" : "\n") + std::string(e.what());
    return text;
}

// Runs a component hook; an error ends only that call and goes to the error log.
template <class F>
void Guarded(Component& c, const char* hook, F&& f) {
    // Catches std::exception and what derives from it; a thrown value of another type passes on to
    // the caller.
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string(c.TypeName()) + "." + hook + " on '" + c.GetGameObject().Name() + "': " + e.what());
    }
}

}  // namespace

// Lends one of the runtime's scratch vectors for a scope. scratchDepth_ counts the vectors lent
// out, so a hook that needs a list while its caller still walks one gets another vector. Lists
// must be given back in reverse order, as local variables are.
class Runtime::ScratchList {
public:
    explicit ScratchList(Runtime& runtime) : runtime_(runtime) {
        // Room for the usual object tree from the start: a list that is first used small would grow later.
        if (runtime_.scratchDepth_ == runtime_.scratch_.size()) runtime_.scratch_.emplace_back().reserve(64);
        list_ = &runtime_.scratch_[runtime_.scratchDepth_++];
        list_->clear();
    }
    ~ScratchList() {
        list_->clear();
        --runtime_.scratchDepth_;
    }
    ScratchList(const ScratchList&) = delete;
    ScratchList& operator=(const ScratchList&) = delete;
    std::vector<Component*>& operator*() { return *list_; }
    std::vector<Component*>* operator->() { return list_; }

private:
    Runtime& runtime_;
    std::vector<Component*>* list_;
};

SceneLoadError::SceneLoadError(std::vector<DataError> errors)
    : std::runtime_error(Describe(errors)), errors_(std::move(errors)) {}

Runtime::Runtime(RuntimeConfig config, TypeRegistry& types)
    : config_(std::move(config)),
      types_(types),
      transformType_(types.Find(typeid(Transform))),
      assets_(config_.assetsRoot, types.Formats()) {
    for (std::size_t i = 0; i < ticks_.size(); ++i) ticks_[i] = TickList(static_cast<Tick>(i));
    // The runtime and scheduler that were current are kept, so that the destructor can put them
    // back when runtimes are nested on a thread.
    previousActive_ = activeRuntime;
    activeRuntime = this;
    previousScheduler_ = Async::Scheduler::Current();
    Async::Scheduler::SetCurrent(&scheduler_);
    Memory::BlockPool::Warm(kWarmBlocks);

    const std::string file = config_.buildListPath;
    if (std::filesystem::exists(config_.assetsRoot / file)) {
        build_ = BuildList::Read(assets_, file);
    }
    // The build list is the whole table: unlisted types are created at order 0.
    creationOrder_.assign(types_.Components().size(), 0);
    for (const auto& [name, order] : build_.creationOrder) {
        const ComponentType* type = types_.Find(name);
        if (!type) throw DataError(file, "/creationOrder/" + name, "unknown component type");
        // The table is indexed by the type's registry index, so SortForCreation needs no lookup by
        // name.
        creationOrder_[type->index] = order;
    }
    time_.SetFixedDeltaTime(build_.fixedStep);
}

Runtime::~Runtime() {
    // Walks a copy, because destroying a root changes the root list and its hooks may change it
    // too.
    for (GameObject* root : std::vector<GameObject*>(Roots())) DestroyNow(*root);
    routines_.clear();
    CollectGarbage();
    // Systems go in reverse slot order, after the objects have run their last hooks and been
    // freed, so those hooks can still use the systems.
    for (auto it = systems_.rbegin(); it != systems_.rend(); ++it) it->reset();
    states_.clear();
    // Restores the earlier runtime only if this one is still current; another that took over in
    // the meantime stays.
    if (activeRuntime == this) activeRuntime = previousActive_;
    if (Async::Scheduler::Current() == &scheduler_) Async::Scheduler::SetCurrent(previousScheduler_);
}

Runtime* Runtime::Active() { return activeRuntime; }

Runtime& Runtime::Current() {
    if (!activeRuntime) throw std::logic_error("no runtime runs on this thread");
    return *activeRuntime;
}

std::size_t Runtime::NextStateSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

// ---------------------------------------------------------------- frame loop

void Runtime::Frame(double realDeltaTime) {
    // Set again on each frame, so several runtimes can take turns on one thread.
    activeRuntime = this;
    Async::Scheduler::SetCurrent(&scheduler_);
    time_.BeginFrame(realDeltaTime);

    // Loads requested before this frame; one requested during a load waits for the next frame.
    if (!pendingLoads_.empty()) {
        auto loads = std::move(pendingLoads_);
        pendingLoads_.clear();
        for (auto& load : loads) {
            DoLoadScene(load.index);
            if (load.onLoaded) load.onLoaded();
        }
    }
    // A component enabled after this point, even by an OnStart running here, has its own OnStart
    // in the next Frame call.
    RunStarts();
    FixedSteps();
    Update();
    LateUpdate();
    EndOfFrame();
}

void Runtime::Walk(Tick tick) {
    switch (tick) {
        case Tick::FixedUpdate:
            List(tick).Walk([](Component& c) { Guarded(c, "OnFixedUpdate", [&c] { c.OnFixedUpdate(); }); });
            break;
        case Tick::Update:
            List(tick).Walk([](Component& c) {
                // The hook and its stream are guarded apart: an error in OnUpdate does not keep
                // the frame from the subscribers.
                Guarded(c, "OnUpdate", [&c] { c.OnUpdate(); });
                Guarded(c, "EveryUpdate", [&c] { c.PublishFrame(Tick::Update); });
            });
            break;
        case Tick::LateUpdate:
            List(tick).Walk([](Component& c) {
                Guarded(c, "OnLateUpdate", [&c] { c.OnLateUpdate(); });
                Guarded(c, "EveryLateUpdate", [&c] { c.PublishFrame(Tick::LateUpdate); });
            });
            break;
        default:
            // The remaining lists (Animation, Particles, Follow) call OnUpdate as well, so a
            // component that joins both Update and one of these gets OnUpdate twice in a frame.
            List(tick).Walk([](Component& c) { Guarded(c, "OnUpdate", [&c] { c.OnUpdate(); }); });
            break;
    }
}

void Runtime::RunStarts() {
    if (pendingStart_.empty()) return;
    // Both lists keep their storage: enabling pooled objects later allocates nothing.
    startsDue_.swap(pendingStart_);
    SortByCreation(startsDue_);
    // Cleared before the first hook runs, so a component that an OnStart disables and enables
    // again can be queued anew. If it is then also started in this pass, the started_ check skips
    // the second entry.
    for (Component* c : startsDue_) c->startQueued_ = false;
    for (Component* c : startsDue_) {
        if (c->IsDestroyed() || c->started_) continue;
        if (!c->IsActiveAndEnabled()) continue;  // starts when it is next enabled
        // Set before the call, so an OnStart that throws is not tried again.
        c->started_ = true;
        Guarded(*c, "OnStart", [c] { c->OnStart(); });
    }
    startsDue_.clear();
}

// Sorts by order, then by sequence. Components must have their sequence numbers already, which
// SortForCreation gives them.
void Runtime::SortByCreation(std::vector<Component*>& list) {
    if (std::is_sorted(list.begin(), list.end(), &Runtime::CreatedBefore)) return;
    // Sorted by keys copied next to each pointer: a load sorts tens of thousands, and reaching into
    // every component for each comparison is most of the cost. Creation keys are unique, so the
    // order is the creation order; both key lists keep their storage.
    const auto before = [](const CreationKey& a, const CreationKey& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    };
    sortKeys_.clear();
    for (Component* c : list) sortKeys_.push_back(CreationKey{c->order_, c->sequence_, c});
    // A load's list is a few long runs in order (what an OnCreate made comes before its maker's
    // tree, types with an order of their own stand out): merged run by run, else sorted.
    constexpr int kMaxRuns = 16;
    // Holds the end index, exclusive, of each ascending run. Keys with orders 1, 2, 5, 3, 4 give
    // the ends 3 and 5, and one merge of [0, 3) with [3, 5) finishes the sort.
    std::size_t ends[kMaxRuns];
    int runs = 0;
    for (std::size_t i = 1; i <= sortKeys_.size() && runs < kMaxRuns; ++i) {
        if (i == sortKeys_.size() || before(sortKeys_[i], sortKeys_[i - 1])) ends[runs++] = i;
    }
    // The second test accepts exactly 16 runs. If the array filled up before the last key was
    // reached, there are more runs than it can describe and the full sort is used.
    if (runs < kMaxRuns || ends[kMaxRuns - 1] == sortKeys_.size()) {
        mergedKeys_.resize(sortKeys_.size());
        for (int r = 1; r < runs; ++r) {
            const auto first = sortKeys_.begin();
            std::merge(first, first + static_cast<std::ptrdiff_t>(ends[r - 1]), first + static_cast<std::ptrdiff_t>(ends[r - 1]),
                       first + static_cast<std::ptrdiff_t>(ends[r]), mergedKeys_.begin(), before);
            // std::merge may not write over its input, so the result goes through mergedKeys_ and
            // back. After round r the keys before ends[r] are in order, ready to be merged with
            // the next run.
            std::copy(mergedKeys_.begin(), mergedKeys_.begin() + static_cast<std::ptrdiff_t>(ends[r]), first);
        }
    } else {
        std::sort(sortKeys_.begin(), sortKeys_.end(), before);
    }
    for (std::size_t i = 0; i < list.size(); ++i) list[i] = sortKeys_[i].component;
}

// Turns varying frame times into steps of equal length and carries the remainder over. With a step
// of 0.02 s and an empty accumulator, a frame of 0.05 s runs two steps and leaves about 0.01 s for
// the next frame.
void Runtime::FixedSteps() {
    const float step = time_.FixedDeltaTime();
    fixedAccumulator_ += time_.DeltaTime();
    int steps = 0;
    while (fixedAccumulator_ >= step && steps < MaxFixedStepsPerFrame) {
        Walk(Tick::FixedUpdate);
        for (auto& s : systems_) {
            // A slot with no system in it holds null.
            if (s) s->FixedStep(step);
        }
        fixedAccumulator_ -= step;
        ++steps;
    }
    // Drops the backlog once the cap is hit. A 0.5 s frame at 0.02 s owes 25 steps: 10 run and the
    // other 0.3 s is forgotten, so a slow frame does not load the ones after it. A remainder
    // shorter than one step is kept.
    if (steps == MaxFixedStepsPerFrame && fixedAccumulator_ >= step) fixedAccumulator_ = 0.0;
}

// The order matters: component hooks run first, then due waits, routines and systems. The
// Animation, Particles and Follow lists come last and so see what the earlier stages changed in
// this frame.
void Runtime::Update() {
    Walk(Tick::Update);
    scheduler_.Advance(time_.DeltaTime());
    AdvanceRoutines();
    for (auto& s : systems_) {
        if (s) s->Update(time_.DeltaTime());
    }
    Walk(Tick::Animation);
    Walk(Tick::Particles);
    Walk(Tick::Follow);
}

void Runtime::LateUpdate() {
    Walk(Tick::LateUpdate);
    for (auto& s : systems_) {
        if (s) s->LateUpdate(time_.DeltaTime());
    }
}

void Runtime::EndOfFrame() {
    // Swapped with kept lists, so that a frame's destructions allocate nothing.
    while (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty()) {
        destroyingComponents_.swap(pendingDestroyComponents_);
        for (Component* c : destroyingComponents_) DestroyNow(*c);
        destroyingComponents_.clear();
        destroyingObjects_.swap(pendingDestroyObjects_);
        for (GameObject* o : destroyingObjects_) DestroyNow(*o);
        destroyingObjects_.clear();
    }
    CollectGarbage();
}

// ---------------------------------------------------------------- scenes

void Runtime::LoadScene(int buildIndex, std::function<void()> onLoaded) {
    // The load is only queued here, so the caller's scene stays in place until the start of a
    // later Frame.
    pendingLoads_.push_back(PendingLoad{buildIndex, std::move(onLoaded)});
}

void Runtime::DoLoadScene(int index) {
    if (index < 0 || index >= SceneCount()) {
        throw SceneLoadError({DataError(config_.buildListPath, "/scenes",
                                        "no scene with build index " + std::to_string(index) + " (the build has " +
                                            std::to_string(SceneCount()) + ")")});
    }
    const std::string& file = build_.scenes[static_cast<std::size_t>(index)];
    std::vector<DataError> errors;
    SceneFile scene = SceneFile::Load(assets_, file, errors);
    // Thrown before anything is destroyed: a scene file that fails to load leaves the current
    // scene as it was.
    if (!errors.empty()) throw SceneLoadError(std::move(errors));

    for (GameObject* root : std::vector<GameObject*>(Roots())) {
        // A surviving root keeps its whole tree; the flag is read on roots only.
        if (!root->surviveLoads_) DestroyNow(*root);
    }
    activeScene_ = index;
    activeSceneName_ = std::move(scene.name);
    sceneSettings_ = std::move(scene.settings);

    SceneBuilder builder(*this);
    auto tops = builder.Build(scene.objects, file, "/objects", nullptr);
    if (!builder.Errors().empty()) throw SceneLoadError(builder.Errors());

    // Hooks run only after the whole scene is built, so an OnCreate can look up objects that come
    // later in the file.
    CreateTrees(tops);
    ReserveForPlay();
    sceneLoaded_.Raise(index, activeSceneName_);
}

void Runtime::ReserveForPlay() {
    // Play takes objects out of their parents (a detached burst, a laid piece), destroys and starts
    // a few at a time: the room for it is made at load.
    constexpr std::size_t kPerFrame = 256;
    // Leaves room for growth beyond the loaded scene: 100 roots reserve 2 * 100 + 256 = 456
    // entries.
    roots_.reserve(2 * roots_.size() + kPerFrame);
    pendingDestroyObjects_.reserve(kPerFrame);
    pendingDestroyComponents_.reserve(kPerFrame);
    destroyingObjects_.reserve(kPerFrame);
    destroyingComponents_.reserve(kPerFrame);
    destroyScratch_.reserve(kPerFrame);
    graveyard_.reserve(kPerFrame);
    componentGraveyard_.reserve(kPerFrame);
    pendingStart_.reserve(kPerFrame);
    startsDue_.reserve(kPerFrame);
    for (auto& list : moved_) list.reserve(objects_.size());
    for (auto& list : movedTaken_) list.reserve(objects_.size());
    for (TickList& list : ticks_) list.Reserve(kPerFrame);
    Memory::BlockPool::Warm(kWarmBlocks);  // the load took blocks for its subscriptions
    // DestroyTree uses one child list per level of the tree; a tree deeper than this makes it add
    // more lists.
    constexpr std::size_t kTreeDepth = 16;
    while (childScratch_.size() < kTreeDepth) childScratch_.emplace_back().reserve(kPerFrame);
}

// Runs OnCreate early on an inactive tree, inactive descendants included. OnActivated later finds
// created_ set and only has to enable these components, so the cost of OnCreate is not paid at
// that moment.
void Runtime::Prepare(GameObject& object) {
    if (object.ActiveInHierarchy()) return;  // its activation makes and enables it as usual
    ScratchList all(*this);
    object.GetAllInChildren<Component>(*all, true);
    SortForCreation(*all);
    for (Component* c : *all) {
        if (c->IsDestroyed() || c->created_ || c == &c->GetGameObject().GetTransform()) continue;
        c->created_ = true;
        Guarded(*c, "OnCreate", [c] { c->OnCreate(); });
    }
}

std::vector<GameObject*> Runtime::Instantiate(const std::string& path, Transform* parent) {
    nlohmann::json json = assets_.ReadJson(path);
    // Accepts two shapes: a file with an "objects" member gives several top objects, while other
    // JSON is taken as one object and wrapped in an array.
    if (json.is_object() && json.contains("objects")) return InstantiateJson(json["objects"], path, parent);
    return InstantiateJson(nlohmann::json::array({json}), path, parent);
}

std::vector<GameObject*> Runtime::InstantiateJson(const nlohmann::json& objects, const std::string& file,
                                                  Transform* parent) {
    SceneBuilder builder(*this);
    auto tops = builder.Build(objects, file, "", parent);
    if (!builder.Errors().empty()) throw SceneLoadError(builder.Errors());
    CreateTrees(tops);
    // The returned pointers do not own the objects; the runtime holds them in objects_.
    return tops;
}

// ---------------------------------------------------------------- objects

GameObject& Runtime::CreateObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    // registryIndex_ must always match the object's place in objects_, since DestroyNow uses it to
    // remove the object without a search.
    ref.registryIndex_ = objects_.size();
    objects_.push_back(std::move(object));
    if (parent) {
        parent->InsertChild(&ref.GetTransform(), -1);
        // The cached flag starts out true, so it has to be worked out again under a parent that
        // may be inactive.
        ref.RefreshActiveInHierarchy();
    } else {
        RegisterRoot(ref);
    }
    return ref;
}

void Runtime::RegisterRoot(GameObject& object) {
    if (object.inRoots_) return;
    // UnregisterRoot leaves the old pointer in roots_. Setting inRoots_ again with that entry
    // still there would make it count as live, and the object would be listed twice.
    CompactRoots();  // the object may still be listed from before
    object.inRoots_ = true;
    roots_.push_back(&object);
}

// Clears the flag and leaves the entry for CompactRoots, so that removing many roots costs one
// pass over the list.
void Runtime::UnregisterRoot(GameObject& object) {
    if (!object.inRoots_) return;
    object.inRoots_ = false;
    rootsDirty_ = true;
}

void Runtime::CompactRoots() const {
    if (!rootsDirty_) return;
    rootsDirty_ = false;
    std::erase_if(roots_, [](const GameObject* o) { return !o->inRoots_; });
}

// Returns the first match in hierarchy order, depth first, whether it is active or not, and null
// if there is none. Roots and children are pushed in reverse so that the first one is popped
// first.
GameObject* Runtime::Find(std::string_view name) const {
    CompactRoots();
    std::vector<const Transform*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(&(*it)->GetTransform());
    while (!stack.empty()) {
        const Transform* t = stack.back();
        stack.pop_back();
        if (!t->IsDestroyed() && t->GetGameObject().Name() == name) return &t->GetGameObject();
        const auto& children = t->Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
    return nullptr;
}

GameObject& Runtime::Copy(const GameObject& original, Transform* parent, bool keepWorld) {
    // Asking for one copy either throws or returns one object, so front() has an element to give.
    return *Copies(original, 1, parent, keepWorld).front();
}

std::vector<GameObject*> Runtime::Copies(const GameObject& original, int count, Transform* parent, bool keepWorld) {
    SceneWriteContext ctx;
    // The original is written out once and each copy is built from that same document, so later
    // copies do not pick up what the hooks of earlier ones changed in the original's data.
    const JsonDocument tree = JsonDocument::From(nlohmann::json::array({Serializer::WriteTree(original, types_, ctx)}));
    const std::string file = "<copy of " + original.Name() + ">";
    std::vector<GameObject*> copies;
    // Clamped because a negative count cast to size_t would ask for an enormous reserve; a count
    // of zero or less gives an empty list.
    copies.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        SceneBuilder builder(*this, ctx.live);
        auto tops = builder.Build(tree.Root(), file, "", parent);
        if (!builder.Errors().empty() || tops.size() != 1) throw SceneLoadError(builder.Errors());
        GameObject& copy = *tops.front();
        // The world position and rotation are set before CreateTrees, so OnCreate already sees the
        // copy in its final place.
        if (keepWorld) {
            copy.GetTransform().SetPosition(original.GetTransform().Position());
            copy.GetTransform().SetRotation(original.GetTransform().Rotation());
        }
        CreateTrees(tops);
        copies.push_back(&copy);
    }
    return copies;
}

// Only queues the object. It counts as alive until EndOfFrame, and asking twice queues it once.
void Runtime::Destroy(GameObject& object) {
    if (object.IsDestroyed()) return;
    if (std::find(pendingDestroyObjects_.begin(), pendingDestroyObjects_.end(), &object) == pendingDestroyObjects_.end()) {
        pendingDestroyObjects_.push_back(&object);
    }
}

void Runtime::Destroy(Component& component) {
    if (component.IsDestroyed()) return;
    // A Transform cannot go without its object, so the request becomes one for the whole object.
    if (&component == &component.GetGameObject().GetTransform()) {
        Destroy(component.GetGameObject());
        return;
    }
    if (std::find(pendingDestroyComponents_.begin(), pendingDestroyComponents_.end(), &component) ==
        pendingDestroyComponents_.end()) {
        pendingDestroyComponents_.push_back(&component);
    }
}

// The flag comes first, so a hook that destroys the same component again returns at once. The
// anchor is released last, so weak handles still resolve during OnDisable and OnDestroy. A
// component that was not created gets no OnDestroy, but its subscriptions are cleared all the
// same.
void Runtime::DestroyComponentNow(Component& c) {
    if (c.destroying_) return;
    c.destroying_ = true;
    DisableComponent(c);
    if (c.created_) Guarded(c, "OnDestroy", [&c] { c.OnDestroy(); });
    c.disposables_.Clear();
    c.MarkDestroyed();
    listsDirty_ = true;
}

void Runtime::DestroyTree(GameObject& object) {
    // The children as they were, in a kept list per depth: a hook below may change the object's.
    if (destroyDepth_ == childScratch_.size()) childScratch_.emplace_back();
    std::vector<Transform*>& children = childScratch_[destroyDepth_++];
    children.assign(object.GetTransform().Children().begin(), object.GetTransform().Children().end());
    // Descendants are torn down first, so a parent's components are still alive while its
    // children's hooks run.
    for (Transform* child : children) DestroyTree(child->GetGameObject());
    children.clear();
    --destroyDepth_;
    // Disables the object's components before the first is destroyed, so an OnDisable can still
    // reach its siblings.
    for (auto& c : object.components_) DisableComponent(*c);
    for (auto& c : object.components_) DestroyComponentNow(*c);
    object.MarkDestroyed();
}

void Runtime::DestroyNow(GameObject& object) {
    if (object.IsDestroyed()) return;
    DestroyTree(object);
    Transform& t = object.GetTransform();
    if (t.Parent()) {
        t.DetachFromParent();
    } else {
        UnregisterRoot(object);
    }
    // Free the objects of the subtree at the end of the frame: handlers may still be on the stack.
    std::vector<GameObject*>& subtree = destroyScratch_;
    subtree.assign(1, &object);
    // Collects the subtree level by level while the vector grows. The loop uses an index because
    // push_back may move the elements and would invalidate an iterator.
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        for (Transform* child : subtree[i]->GetTransform().Children()) subtree.push_back(&child->GetGameObject());
    }
    for (GameObject* o : subtree) {
        const std::size_t index = o->registryIndex_;
        graveyard_.push_back(std::move(objects_[index]));
        // Fills the gap with the last object, so removal does not shift the rest. Removing index 1
        // of five objects moves the one at index 4 into its place and gives it registryIndex_ 1;
        // the last object itself is simply popped.
        if (index != objects_.size() - 1) {
            objects_[index] = std::move(objects_.back());
            objects_[index]->registryIndex_ = index;
        }
        objects_.pop_back();
    }
}

void Runtime::DestroyNow(Component& component) {
    if (component.IsDestroyed()) return;
    GameObject& object = component.GetGameObject();
    if (&component == &object.GetTransform()) {
        DestroyNow(object);
        return;
    }
    DestroyComponentNow(component);
    auto& list = object.components_;
    // Searched only after the hooks have run, since they may have changed the component list. The
    // memory goes to the graveyard because one of the component's own methods may be the caller.
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &component) {
            componentGraveyard_.push_back(std::move(*it));
            list.erase(it);
            break;
        }
    }
}

void Runtime::CompactLists() {
    for (TickList& list : ticks_) list.Compact();
    if (!listsDirty_) return;
    listsDirty_ = false;
    std::erase_if(pendingStart_, [](Component* c) { return c->IsDestroyed(); });
    for (auto& list : moved_) std::erase_if(list, [](Transform* t) { return t->IsDestroyed(); });
}

// The returned list stays as it is until the next call for the same watcher, which clears and
// refills it.
const std::vector<Transform*>& Runtime::TakeMovedTransforms(Watcher watcher) {
    // Two kept lists in turn: taking allocates nothing.
    const auto w = static_cast<std::size_t>(watcher);
    std::vector<Transform*>& taken = movedTaken_[w];
    taken.clear();
    taken.swap(moved_[w]);
    // With the bit cleared, the transform no longer counts as queued for this watcher and can be
    // reported again.
    for (Transform* t : taken) t->queued_ &= static_cast<std::uint8_t>(~WatcherBit(watcher));
    return taken;
}

void Runtime::CollectGarbage() {
    // The lists are cleaned before the graveyards, because they hold raw pointers and the clean-up
    // reads the objects behind them.
    CompactRoots();
    CompactLists();
    graveyard_.clear();
    componentGraveyard_.clear();
}

// ---------------------------------------------------------------- creation and activation

void Runtime::CreateTrees(const std::vector<GameObject*>& tops) {
    std::vector<Component*> all;
    // Takes components on active objects only; those on inactive ones are created when their
    // object is activated. Transforms are dropped from the list, so they get no creation hooks.
    for (GameObject* top : tops) top->GetAllInChildren<Component>(all);
    std::erase_if(all, [](const Component* c) { return c == &c->GetGameObject().GetTransform(); });
    CreateComponents(all);
}

void Runtime::SortForCreation(std::vector<Component*>& list) {
    for (Component* c : list) {
        // Zero means not numbered yet. A number is given once, in the order of the incoming list,
        // and kept, so sorting again later gives the same order.
        if (c->sequence_ != 0) continue;
        c->sequence_ = ++nextSequence_;
        const std::size_t index = c->type_->index;
        c->order_ = index < creationOrder_.size() ? creationOrder_[index] : 0;
    }
    // Order outranks sequence: a component with order 0 and sequence 9 comes before one with order
    // 5 and sequence 3.
    SortByCreation(list);
}

void Runtime::CreateComponents(std::vector<Component*>& list) {
    SortForCreation(list);
    ScratchList created(*this);
    for (Component* c : list) {
        // Checked anew for each component, because an earlier OnCreate in this loop may have
        // destroyed, created or deactivated it.
        if (c->IsDestroyed() || c->created_ || !c->GetGameObject().ActiveInHierarchy()) continue;
        c->created_ = true;
        created->push_back(c);
        Guarded(*c, "OnCreate", [c] { c->OnCreate(); });
    }
    // Enabling waits for the second pass, so when the first OnEnable of the batch runs, its other
    // components have been through OnCreate.
    for (Component* c : *created) EnableComponent(*c);
}

void Runtime::EnableComponent(Component& c) {
    if (c.enabledCalled_ || !c.created_ || !c.IsActiveAndEnabled()) return;
    // Set before the hook, so that a disable from inside OnEnable is seen and gets its matching
    // OnDisable.
    c.enabledCalled_ = true;
    Guarded(c, "OnEnable", [&c] { c.OnEnable(); });
    if (!c.enabledCalled_) return;  // OnEnable disabled it again
    for (std::size_t i = 0; i < ticks_.size(); ++i) {
        if (c.WantedTicks() & TickBit(static_cast<Tick>(i))) ticks_[i].Join(c);
    }
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        pendingStart_.push_back(&c);
    }
}

void Runtime::DisableComponent(Component& c) {
    if (!c.enabledCalled_) return;
    // Cleared before the hook, so a nested call does not run OnDisable twice; without a preceding
    // OnEnable there is no OnDisable at all.
    c.enabledCalled_ = false;
    for (TickList& list : ticks_) list.Leave(c);
    Guarded(c, "OnDisable", [&c] { c.OnDisable(); });
}

void Runtime::JoinTick(Component& c, Tick tick) {
    if (c.enabledCalled_ && (c.WantedTicks() & TickBit(tick))) List(tick).Join(c);
}

void Runtime::LeaveTick(Component& c, Tick tick) { List(tick).Leave(c); }

void Runtime::OnActivated(GameObject& object) {
    ScratchList all(*this);
    object.GetAllInChildren<Component>(*all, false);
    ScratchList toCreate(*this);
    ScratchList toEnable(*this);
    // Split before any hook runs: components already created only need enabling, the others go
    // through creation first.
    for (Component* c : *all) {
        if (c == &c->GetGameObject().GetTransform()) continue;
        (c->created_ ? *toEnable : *toCreate).push_back(c);
    }
    if (!toCreate->empty()) CreateComponents(*toCreate);
    for (Component* c : *toEnable) EnableComponent(*c);
}

void Runtime::OnDeactivated(GameObject& object) {
    ScratchList all(*this);
    // Inactive objects are included, since the search would otherwise stop at an object whose flag
    // is already off. Components that are not enabled are passed over by DisableComponent.
    object.GetAllInChildren<Component>(*all, true);
    for (Component* c : *all) DisableComponent(*c);
}

// ---------------------------------------------------------------- routines

int Runtime::StartRoutine(Component& owner, Async::Routine routine) {
    auto entry = RoutineEntry{Ref<Component>(&owner), std::make_unique<Async::Routine>(std::move(routine)), nextRoutine_++};
    try {
        // The first step runs at once, inside this call. A routine that ends or throws there is
        // not listed, and its handle then matches no entry.
        if (!entry.routine->MoveNext()) return entry.handle;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine failed: ") + e.what());
        return entry.handle;
    }
    routines_.push_back(std::move(entry));
    return routines_.back().handle;
}

void Runtime::StopRoutine(Component& owner, int handle) {
    for (auto& r : routines_) {
        // Only the owner is cleared; the entry is erased in AdvanceRoutines. A routine can
        // therefore stop itself or another one while the list is being walked.
        if (r.handle == handle && r.owner.Get() == &owner) r.owner = nullptr;
    }
}

void Runtime::AdvanceRoutines() {
    // Fixed up front, so routines started during this pass take their next step in the next frame.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineEntry& r = routines_[i];
        Component* owner = r.owner.Get();
        // An inactive object ends its routines rather than pausing them. Disabling just the
        // component does not stop them.
        if (!owner || !owner->GetGameObject().ActiveInHierarchy()) {
            r.owner = nullptr;
            continue;
        }
        Async::Routine* routine = r.routine.get();
        try {
            // Indexed again instead of using r, because a routine started inside MoveNext may have
            // grown the vector and moved its entries. The routine itself is held by pointer and
            // stays where it is.
            if (!routine->MoveNext()) routines_[i].owner = nullptr;
        } catch (const std::exception& e) {
            Log::Error(std::string("routine failed: ") + e.what());
            routines_[i].owner = nullptr;
        }
    }
    std::erase_if(routines_, [](const RoutineEntry& r) { return !r.owner; });
}

}  // namespace Engine
