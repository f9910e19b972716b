#pragma once
// A scene object: name, layer, active flag, a Transform (always its first component) and an
// ordered list of components. Lookups may ask for an interface type.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Engine {

class Runtime;
struct ComponentType;

class GameObject final : public Object {
public:
    GameObject(Runtime& runtime, std::string name);
    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int Layer() const { return layer_; }
    void SetLayer(int layer) {
        layer_ = layer;
        transform_->NotifyWatchers();
    }
    Transform& GetTransform() const { return *transform_; }
    Runtime& GetRuntime() const { return *runtime_; }

    bool ActiveSelf() const { return activeSelf_; }
    // Own flag and every ancestor's; kept up to date on activation and re-parenting.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Turning off calls OnDisable on the subtree's enabled components; turning on creates what
    // was never created and calls OnEnable.
    void SetActive(bool active);

    // Marks the object (a root) to survive scene loads.
    void DontDestroyOnLoad() { surviveLoads_ = true; }
    bool SurvivesLoads() const;

    // Adds a component of a registered type; created at once if the object is active.
    template <class T>
    T& Add() {
        auto component = std::make_unique<T>();
        T& ref = *component;
        AttachComponent(std::move(component), true);
        return ref;
    }

    // Adds a component of a registered type by its registration (tools, tests).
    Component& Add(const ComponentType& type);

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    template <class T>
    T* Get() const {
        for (auto& c : components_) {
            if (c->IsDestroyed()) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetAll(std::vector<T*>& out) const {
        for (auto& c : components_) {
            if (c->IsDestroyed()) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
    }
    // Own object, then ancestors.
    template <class T>
    T* GetInParents(bool includeInactive = false) const {
        for (const Transform* t = transform_; t; t = t->Parent()) {
            const GameObject& go = t->GetGameObject();
            if (!includeInactive && !go.ActiveInHierarchy()) continue;
            if (T* found = go.Get<T>()) return found;
        }
        return nullptr;
    }
    // Own object, then descendants depth first.
    template <class T>
    T* GetInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* found = Get<T>()) return found;
        for (Transform* child : transform_->Children()) {
            if (T* found = child->GetGameObject().GetInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    void GetAllInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        GetAll<T>(out);
        for (Transform* child : transform_->Children()) child->GetGameObject().GetAllInChildren<T>(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetAllInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetAllInChildren<T>(out, includeInactive);
        return out;
    }
    // Anywhere in this object's tree, from its root down.
    template <class T>
    T* GetInTree(bool includeInactive = false) const {
        return transform_->Root().GetGameObject().GetInChildren<T>(includeInactive);
    }

private:
    friend class Runtime;
    friend class Transform;
    friend class SceneBuilder;

    // Takes ownership; `createNow` creates the component at once when the object is active in
    // the hierarchy (the loader creates whole trees later).
    Component& AttachComponent(std::unique_ptr<Component> component, bool createNow);

    Runtime* runtime_;
    std::size_t registryIndex_ = 0;  // position in the runtime's object list
    std::string name_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    // Recomputes the cached hierarchy flag of this object and its subtree.
    void RefreshActiveInHierarchy();
    bool surviveLoads_ = false;
    bool inRoots_ = false;  // listed among the runtime's roots
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::Get() const {
    return gameObject_->Get<T>();
}
template <class T>
T* Component::GetInParents(bool includeInactive) const {
    return gameObject_->GetInParents<T>(includeInactive);
}
template <class T>
T* Component::GetInChildren(bool includeInactive) const {
    return gameObject_->GetInChildren<T>(includeInactive);
}

}  // namespace Engine
