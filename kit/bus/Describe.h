#pragma once
// How messages describe their fields to the trace: plain values as they are, enums by name, and
// references as the referenced object's name and instance id.
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/io/Enum.h"

namespace Zelmaron::Bus {

template <class T>
nlohmann::json DescribeRef(const T* target) {
    const Engine::Component* component = nullptr;
    if constexpr (std::is_base_of_v<Engine::Component, T>) {
        component = target;
    } else {
        component = dynamic_cast<const Engine::Component*>(target);
    }
    if (!component || component->IsDestroyed()) return nullptr;
    return {{"name", component->GetGameObject().Name()}, {"id", component->GetGameObject().InstanceId()}};
}

template <class E>
    requires Engine::NamedEnum<E>
nlohmann::json DescribeEnum(E value) {
    return std::string(Engine::EnumToString(value));
}

}  // namespace Zelmaron::Bus
