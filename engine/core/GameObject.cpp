/*
 * Builds scene objects, attaches components and keeps the cached active state of a subtree. The
 * constructor puts the Transform in place first, since parents, children and the root are all
 * reached through it. SetActive updates the cached flags and then tells the runtime, while both
 * ways of adding a component meet in AttachComponent and leave creation to the runtime.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"

namespace Engine {

GameObject::GameObject(Runtime& runtime, std::string name) : runtime_(&runtime), name_(std::move(name)) {
    auto transform = std::make_unique<Transform>();
    transform->gameObject_ = this;
    transform->type_ = runtime.transformType_;
    // Marked as created by hand, since the Transform does not go through CreateComponents.
    transform->created_ = true;
    transform_ = transform.get();
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_->Parent();
    // Trusts the parent's cached flag, so the refresh must run from the top down. An object with
    // its own flag on under an inactive parent gets false, and so do its descendants.
    activeInHierarchy_ = activeSelf_ && (!parent || parent->GetGameObject().activeInHierarchy_);
    for (Transform* child : transform_->Children()) child->GetGameObject().RefreshActiveInHierarchy();
}

bool GameObject::SurvivesLoads() const {
    // Only the root's mark counts; one set on a child has no effect while it has a parent.
    return transform_->Root().GetGameObject().surviveLoads_;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || IsDestroyed()) return;
    const bool parentActive = !transform_->Parent() || transform_->Parent()->GetGameObject().ActiveInHierarchy();
    activeSelf_ = active;
    // The flags are refreshed before the runtime is told, so what it runs sees the new state.
    RefreshActiveInHierarchy();
    if (!parentActive) return;  // nothing changes in the hierarchy
    if (active) {
        runtime_->OnActivated(*this);
    } else {
        runtime_->OnDeactivated(*this);
    }
}

Component& GameObject::Add(const ComponentType& type) {
    if (!type.create) throw std::logic_error("component type " + type.name + " is abstract");
    std::unique_ptr<Component> made = type.create();
    // Set beforehand, so AttachComponent skips its lookup by C++ type. Only the address is kept:
    // the registration must outlive the component.
    made->type_ = &type;
    Component& c = AttachComponent(std::move(made), false);
    if (ActiveInHierarchy()) {
        std::vector<Component*> one{&c};
        runtime_->CreateComponents(one);
    }
    return c;
}

Component& GameObject::AttachComponent(std::unique_ptr<Component> component, bool createNow) {
    Component& ref = *component;
    ref.gameObject_ = this;
    if (!ref.type_) {
        ref.type_ = runtime_->Types().Find(typeid(ref));
        // Thrown before the component joins the list, so the object stays as it was and the
        // component is freed.
        if (!ref.type_) throw std::logic_error(std::string("component type not registered: ") + typeid(ref).name());
    }
    components_.push_back(std::move(component));
    if (createNow && ActiveInHierarchy()) {
        std::vector<Component*> one{&ref};
        runtime_->CreateComponents(one);
    }
    return ref;
}

}  // namespace Engine
