#pragma once
// The engine runtime: owns the objects of the open scene and its systems, runs the frame loop,
// loads scenes by build index, copies and destroys objects, and is the context of one run of the
// game: its time, input, waits, assets, store and analytics, its message bus, and the state that
// the kit's and the game's static services keep across scene loads (State<T>). Nothing of a run
// is process-wide, so runtimes on several threads run side by side.
//
// One frame:
//   1. pending scene loads (requested in an earlier frame), then OnStart of new components;
//   2. fixed steps: the FixedUpdate list, then the systems' FixedStep (physics and contacts);
//   3. update: the Update list (each member's OnUpdate, then its EveryUpdate subscribers), waits,
//      routines, the systems' Update (tweens), then the Animation, Particles and Follow lists;
//   4. late update: the LateUpdate list (OnLateUpdate, then EveryLateUpdate), the systems'
//      LateUpdate, the Rebuild list;
//   5. end of frame: deferred destruction, then memory of destroyed objects is freed.
// Input is sampled by the host before the frame; drawing happens after it (the render world).
#include <array>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/async/Routine.h"
#include "engine/async/Scheduler.h"
#include "engine/io/BuildList.h"
#include "engine/core/GameObject.h"
#include "engine/core/System.h"
#include "engine/core/TickList.h"
#include "engine/core/Time.h"
#include "engine/input/InputState.h"
#include "engine/io/AssetDatabase.h"
#include "engine/rx/Event.h"
#include "engine/rx/MessageBroker.h"
#include "engine/rx/Subject.h"

namespace Engine {

namespace Store {
class KeyValueStore;
}
namespace Analytics {
class Services;
}
class TypeRegistry;

// A scene load that failed: every problem found, each naming its file and JSON path.
class SceneLoadError : public std::runtime_error {
public:
    explicit SceneLoadError(std::vector<DataError> errors);
    const std::vector<DataError>& Errors() const { return errors_; }

private:
    std::vector<DataError> errors_;
};

struct RuntimeConfig {
    std::filesystem::path assetsRoot;
    std::string buildListPath = "build.json";  // relative to assetsRoot
    Store::KeyValueStore* store = nullptr;
    Analytics::Services* analytics = nullptr;  // null: nothing is reported
};

class Runtime {
public:
    explicit Runtime(RuntimeConfig config, TypeRegistry& types);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime of this thread (the one most recently constructed or run, and still alive).
    static Runtime* Active();
    // The same, for the kit's and the game's static services: std::logic_error when there is none.
    static Runtime& Current();

    // ---- frame loop
    void Frame(double realDeltaTime);
    Time& GetTime() { return time_; }
    const Time& GetTime() const { return time_; }
    Input::InputState& Input() { return input_; }
    Async::Scheduler& Scheduler() { return scheduler_; }

    // The runtime's system of type T (made on first use, destroyed after every object).
    template <class T>
    T& GetSystem() {
        static_assert(std::is_base_of_v<Engine::System, T>);
        std::unique_ptr<Engine::System>& slot = systems_[static_cast<std::size_t>(T::Slot)];
        if (!slot) slot = std::make_unique<T>(*this);
        return Checked<T>(*slot);
    }
    // Null until it has been made.
    template <class T>
    T* FindSystem() const {
        const auto& slot = systems_[static_cast<std::size_t>(T::Slot)];
        return slot ? &Checked<T>(*slot) : nullptr;
    }
    // The state of type T that a library keeps for the whole run (a service's counters, a pool's
    // instance): made on first use, destroyed after every object and system.
    template <class T>
    T& State() {
        const std::size_t slot = StateSlot<T>();
        if (slot >= states_.size()) states_.resize(slot + 1);
        std::unique_ptr<StateBase>& held = states_[slot];
        if (!held) held = std::make_unique<StateOf<T>>();
        return static_cast<StateOf<T>&>(*held).value;
    }
    // The run's typed message bus.
    Rx::MessageBroker& Bus() { return bus_; }

    // Takes the transforms `watcher` watches that moved since its last call (see
    // Transform::SetWatched); the list stays valid until its next call.
    const std::vector<Transform*>& TakeMovedTransforms(Watcher watcher);
    // Members of a tick list (tests, diagnostics).
    std::size_t TickCount(Tick tick) const { return ticks_[static_cast<std::size_t>(tick)].Count(); }

    // ---- scenes
    const BuildList& Build() const { return build_; }
    int SceneCount() const { return static_cast<int>(build_.scenes.size()); }
    int ActiveSceneIndex() const { return activeScene_; }
    const std::string& ActiveSceneName() const { return activeSceneName_; }
    // Requests a load by build index; it happens at the start of the next frame and replaces the
    // whole scene (objects marked to survive loads stay). `onLoaded` runs when it has completed.
    void LoadScene(int buildIndex, std::function<void()> onLoaded = {});
    bool HasPendingLoad() const { return !pendingLoads_.empty(); }
    const nlohmann::json& SceneSettings() const { return sceneSettings_; }
    // Raised after each scene load with (build index, scene name).
    Rx::Event<int, std::string>& SceneLoaded() { return sceneLoaded_; }

    // Reads a scene or template file (relative to the assets root) into the current scene
    // without loading it as a scene: used by tests and tools. Returns the new roots.
    std::vector<GameObject*> Instantiate(const std::string& path, Transform* parent = nullptr);
    // Same from JSON in memory (a scene's "objects" list or one object).
    std::vector<GameObject*> InstantiateJson(const nlohmann::json& objects, const std::string& file,
                                             Transform* parent = nullptr);

    // ---- objects
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Clones a subtree with every serialized field; references inside point into the copy,
    // references outside keep pointing out. Created at once when active.
    GameObject& Copy(const GameObject& original, Transform* parent, bool keepWorld = true);
    // `count` such clones, the original written once (a pool's batch).
    std::vector<GameObject*> Copies(const GameObject& original, int count, Transform* parent, bool keepWorld = true);
    // Makes the components of an inactive tree now (OnCreate; OnEnable waits for its activation),
    // so that switching it on in play allocates nothing: a load prepares what play will show (the
    // end screens, the pause card). Does nothing to an active object.
    void Prepare(GameObject& object);
    void Destroy(GameObject& object);     // at the end of the frame
    void Destroy(Component& component);
    void DestroyNow(GameObject& object);  // at once (authoring commands)
    void DestroyNow(Component& component);
    const std::vector<GameObject*>& Roots() const {
        CompactRoots();
        return roots_;
    }
    // Depth-first search by name among all objects (first match); null if none.
    GameObject* Find(std::string_view name) const;
    // Frees objects whose destruction has completed (end of frame does this).
    void CollectGarbage();

    // ---- routines started on a component (stopped when it is destroyed or inactive)
    int StartRoutine(Component& owner, Async::Routine routine);
    void StopRoutine(Component& owner, int handle);

    // ---- services
    AssetDatabase& Assets() { return assets_; }
    TypeRegistry& Types() { return types_; }
    Store::KeyValueStore* StoreService() { return config_.store; }
    Analytics::Services* AnalyticsServices() { return config_.analytics; }
    const RuntimeConfig& Config() const { return config_; }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend class SceneBuilder;

    void OnActivated(GameObject& object);    // object became active in hierarchy
    void OnDeactivated(GameObject& object);  // object became inactive in hierarchy
    void CreateComponents(std::vector<Component*>& components);  // OnCreate all, then OnEnable all
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void JoinTick(Component& component, Tick tick);
    void LeaveTick(Component& component, Tick tick);
    void RegisterRoot(GameObject& object);
    void UnregisterRoot(GameObject& object);

    struct StateBase {
        virtual ~StateBase() = default;
    };
    template <class T>
    struct StateOf final : StateBase {
        T value{};
    };
    static std::size_t NextStateSlot();
    template <class T>
    static std::size_t StateSlot() {
        static const std::size_t slot = NextStateSlot();
        return slot;
    }

    struct RoutineEntry {
        Ref<Component> owner;
        std::unique_ptr<Async::Routine> routine;
        int handle;
    };

    static bool CreatedBefore(const Component* a, const Component* b) { return Component::CreatedBefore(*a, *b); }
    // Into creation order (Component::CreatedBefore).
    void SortByCreation(std::vector<Component*>& list);
    // Gives new components their creation sequence, then sorts.
    void SortForCreation(std::vector<Component*>& list);
    template <class T>
    static T& Checked(Engine::System& system) {
        if (typeid(system) != typeid(T)) throw std::logic_error("two system types share a slot");
        return static_cast<T&>(system);
    }
    TickList& List(Tick tick) { return ticks_[static_cast<std::size_t>(tick)]; }
    void Walk(Tick tick);
    // Creates the components of freshly built trees that are active, in creation order.
    void CreateTrees(const std::vector<GameObject*>& tops);
    void DoLoadScene(int index);
    void RunStarts();
    void FixedSteps();
    void Update();
    void LateUpdate();
    void EndOfFrame();
    void AdvanceRoutines();
    void DestroyTree(GameObject& object);
    void ReserveForPlay();
    void DestroyComponentNow(Component& component);
    void CompactLists();

    RuntimeConfig config_;
    TypeRegistry& types_;
    // Declared first, destroyed last: objects unsubscribe and save their state as they go.
    std::vector<std::unique_ptr<StateBase>> states_;
    Rx::MessageBroker bus_;
    const ComponentType* transformType_;  // of every object
    AssetDatabase assets_;
    BuildList build_;
    Time time_;
    Input::InputState input_;
    Async::Scheduler scheduler_;
    Async::Scheduler* previousScheduler_ = nullptr;
    Runtime* previousActive_ = nullptr;

    std::vector<std::unique_ptr<GameObject>> objects_;  // every live object
    // Drops roots that were unregistered (lazily, so unloading many roots stays linear).
    void CompactRoots() const;

    mutable std::vector<GameObject*> roots_;            // hierarchy order; may hold unregistered ones
    mutable bool rootsDirty_ = false;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> startsDue_;  // the pending starts being run
    // For each watcher, its watched transforms that moved, in order, and the last ones it took.
    std::array<std::vector<Transform*>, kWatchers> moved_;
    std::array<std::vector<Transform*>, kWatchers> movedTaken_;
    std::vector<GameObject*> pendingDestroyObjects_;
    std::vector<Component*> pendingDestroyComponents_;
    std::vector<GameObject*> destroyingObjects_;  // the pending destructions being run
    std::vector<Component*> destroyingComponents_;
    std::vector<GameObject*> destroyScratch_;     // the subtree being destroyed
    std::deque<std::vector<Transform*>> childScratch_;  // children being destroyed, per depth
    std::size_t destroyDepth_ = 0;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    bool listsDirty_ = false;
    long long nextSequence_ = 0;
    std::vector<int> creationOrder_;  // by component type index, from the build list
    struct CreationKey {
        int order;
        long long sequence;
        Component* component;
    };
    std::vector<CreationKey> sortKeys_;
    std::vector<CreationKey> mergedKeys_;
    // Scratch lists of activation and creation, one per nesting level (a hook may activate
    // another object), kept so that activating pooled objects allocates nothing.
    class ScratchList;
    std::deque<std::vector<Component*>> scratch_;
    std::size_t scratchDepth_ = 0;

    std::array<std::unique_ptr<Engine::System>, static_cast<std::size_t>(SystemSlot::Count)> systems_;
    std::array<TickList, static_cast<std::size_t>(Tick::Count)> ticks_;
    Rx::Event<int, std::string> sceneLoaded_;

    struct PendingLoad {
        int index;
        std::function<void()> onLoaded;
    };
    std::vector<PendingLoad> pendingLoads_;  // in request order, all run at the next frame
    int activeScene_ = -1;
    std::string activeSceneName_;
    nlohmann::json sceneSettings_ = nlohmann::json::object();
    double fixedAccumulator_ = 0.0;

    std::vector<RoutineEntry> routines_;
    int nextRoutine_ = 1;
};

}  // namespace Engine
