#pragma once
// Every component (or interface) T in the trees of some root objects, in hierarchy order,
// inactive objects included unless asked otherwise. For the tools that look over a whole scene.
#include <vector>

#include "engine/core/GameObject.h"

namespace App {

template <class T>
std::vector<T*> ComponentsIn(const std::vector<Engine::GameObject*>& roots, bool includeInactive = true) {
    std::vector<T*> all;
    for (const Engine::GameObject* root : roots) root->GetAllInChildren<T>(all, includeInactive);
    return all;
}

}  // namespace App
