#pragma once
// The engine runtime: owns the objects of the open scene, runs the frame loop in its documented
// phase order, loads scenes by build index, copies and destroys objects, and holds the per-run
// services (time, input, waits, assets, the store).
//
// One frame: input (sampled by the host) → pending scene load → OnStart of new components →
// fixed steps (OnFixedUpdate, systems' fixed step e.g. physics and contacts) → update (OnUpdate,
// per-frame streams, waits and routines, systems' update e.g. tweens) → late update (OnLateUpdate,
// late streams, systems) → draw (systems) → end of frame (deferred destruction).
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/async/Routine.h"
#include "engine/async/Scheduler.h"
#include "engine/io/BuildList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputState.h"
#include "engine/io/AssetDatabase.h"
#include "engine/rx/Event.h"
#include "engine/rx/Subject.h"

namespace Engine {

namespace Store {
class KeyValueStore;
}
class TypeRegistry;

// A part of the engine that advances with the frame loop (physics, tweens, drawing...).
class System {
public:
    virtual ~System() = default;
    virtual void FixedStep(float /*dt*/) {}
    virtual void Update(float /*scaledDt*/) {}
    virtual void LateUpdate(float /*scaledDt*/) {}
    virtual void Draw() {}
    virtual void EndFrame() {}
};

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
};

class Runtime {
public:
    explicit Runtime(RuntimeConfig config, TypeRegistry& types);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime of this thread (the one most recently constructed and still alive).
    static Runtime* Active();

    // ---- frame loop
    void Frame(double realDeltaTime);
    Time& GetTime() { return time_; }
    const Time& GetTime() const { return time_; }
    Input::InputState& Input() { return input_; }
    Async::Scheduler& Scheduler() { return scheduler_; }
    void AddSystem(System* system) { systems_.push_back(system); }
    void RemoveSystem(System* system);
    // Services of the run by type (the tween system, the physics world...): registered by whoever
    // owns them, found by components. Null when absent.
    template <class T>
    void SetService(T* service) {
        services_[std::type_index(typeid(T))] = service;
    }
    // Keeps a service alive for the runtime's life; released after every object is destroyed.
    void Own(std::shared_ptr<void> service) { owned_.push_back(std::move(service)); }
    template <class T>
    T* GetService() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // Streams of every frame / late frame (after the components' hooks of that phase).
    Rx::Subject<Rx::Unit>& UpdateSubject() { return updateSubject_; }
    Rx::Subject<Rx::Unit>& LateUpdateSubject() { return lateUpdateSubject_; }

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
    void Destroy(GameObject& object);     // at the end of the frame
    void Destroy(Component& component);
    void DestroyNow(GameObject& object);  // at once (authoring commands)
    void DestroyNow(Component& component);
    const std::vector<GameObject*>& Roots() const { return roots_; }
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
    const RuntimeConfig& Config() const { return config_; }

    // ---- used by GameObject and Component
    void OnActivated(GameObject& object);    // object became active in hierarchy
    void OnDeactivated(GameObject& object);  // object became inactive in hierarchy
    void CreateComponents(std::vector<Component*>& components);  // OnCreate all, then OnEnable all
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void RegisterRoot(GameObject& object);
    void UnregisterRoot(GameObject& object);

private:
    struct RoutineEntry {
        Ref<Component> owner;
        std::unique_ptr<Async::Routine> routine;
        int handle;
    };

    static bool CreatedBefore(const Component* a, const Component* b);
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
    void DestroyComponentNow(Component& component);
    void AddToUpdateList(Component& component);
    void CompactLists();

    RuntimeConfig config_;
    TypeRegistry& types_;
    AssetDatabase assets_;
    BuildList build_;
    Time time_;
    Input::InputState input_;
    Async::Scheduler scheduler_;
    Async::Scheduler* previousScheduler_ = nullptr;
    Runtime* previousActive_ = nullptr;

    std::vector<std::unique_ptr<GameObject>> objects_;  // every live object
    std::vector<GameObject*> roots_;                    // hierarchy order
    std::vector<Component*> components_;                // created components, creation order
    std::vector<Component*> pendingStart_;
    std::vector<GameObject*> pendingDestroyObjects_;
    std::vector<Component*> pendingDestroyComponents_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    bool listsDirty_ = false;
    long long nextSequence_ = 0;
    std::vector<int> creationOrder_;  // by component type index, from the build list

    std::vector<System*> systems_;
    std::unordered_map<std::type_index, void*> services_;
    std::vector<std::shared_ptr<void>> owned_;
    Rx::Subject<Rx::Unit> updateSubject_;
    Rx::Subject<Rx::Unit> lateUpdateSubject_;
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

    friend class GameObject;
    friend class SceneBuilder;
};

}  // namespace Engine
