/*
 * Stores component types and finds them by name or by C++ type. AddComponent() makes the entry and
 * hands it back for the caller to fill in with its factory and fields, while two maps point to the
 * same entry.
 */
#include "engine/core/TypeRegistry.h"

#include "engine/core/Transform.h"

namespace Engine {

// The Transform's fields are the position, rotation and scale keys of an object in a file.
TypeRegistry::TypeRegistry() {
    Component<Transform>("Transform")
        .Property("position", &Transform::LocalPosition, &Transform::SetLocalPosition, kWorldRange)
        .Property("rotation", &Transform::LocalRotation, &Transform::SetLocalRotation)
        .Property("scale", &Transform::LocalScale, &Transform::SetLocalScale, kWorldRange);
}

TypeRegistry& TypeRegistry::Global() {
    // Built at the first call, so it is ready for whoever asks first.
    static TypeRegistry registry;
    return registry;
}

ComponentType* TypeRegistry::AddComponent(std::string name, std::type_index type) {
    const auto byName = byName_.find(name);
    const auto byType = byType_.find(type);
    // The checks come before anything is stored, so a throw leaves the registry as it was.
    if (byName != byName_.end() && byName->second->type == type) {
        throw std::logic_error("component type '" + name + "' is registered twice");
    }
    if (byName != byName_.end()) {
        throw std::logic_error("component type name '" + name + "' is registered for two different types");
    }
    if (byType != byType_.end()) {
        throw std::logic_error("component type '" + name + "' is registered under a second name; it is '" +
                               byType->second->name + "'");
    }
    // A deque keeps its elements in place as it grows at the end; the maps' pointers, and the name
    // keys that view entry.name, depend on that.
    ComponentType& entry = components_.emplace_back();
    entry.name = std::move(name);
    entry.type = type;
    entry.index = components_.size() - 1;
    byName_.emplace(entry.name, &entry);
    byType_.emplace(type, &entry);
    return &entry;
}

const ComponentType* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

// Matches the exact type; a base class does not find its derived types.
const ComponentType* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

}  // namespace Engine
