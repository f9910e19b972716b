#pragma once
// Ways of finding a component (or interface) T from a touched collider. Each returns null when
// nothing is found; inactive objects are skipped as the engine's lookups do.
#include "engine/core/GameObject.h"
#include "engine/physics/components/Collider.h"

namespace Zelmaron::Collision {

struct ComponentSelector {
    // On the collider's own object only.
    template <class T>
    static T* OnObject(Engine::Physics::Collider* collider) {
        return collider ? collider->GetGameObject().Get<T>() : nullptr;
    }
    // On the collider's object, then up through its ancestors.
    template <class T>
    static T* InParent(Engine::Physics::Collider* collider) {
        return collider ? collider->GetGameObject().GetInParents<T>() : nullptr;
    }
    // On the collider's object, then down through its descendants.
    template <class T>
    static T* InChildren(Engine::Physics::Collider* collider) {
        return collider ? collider->GetGameObject().GetInChildren<T>() : nullptr;
    }
    // Anywhere in the collider's object tree, from its root down.
    template <class T>
    static T* AllHierarchy(Engine::Physics::Collider* collider) {
        return collider ? collider->GetGameObject().GetInTree<T>() : nullptr;
    }
};

}  // namespace Zelmaron::Collision
