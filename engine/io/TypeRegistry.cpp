/*
 * Keeps the registered types in order of registration, finds them by name or C++ type, and uses
 * their field lists to move values between objects and JSON. Add creates the entry that a
 * TypeBuilder then fills through a reference, and both maps point at that same entry, so lookups
 * also see fields added later. Nothing here locks, so registration must not overlap with lookups
 * on other threads.
 */
#include "engine/io/TypeRegistry.h"

#include <algorithm>

namespace Engine {

// The first match wins. The pointer leads into the `fields` vector, so adding a field can
// invalidate it.
const FieldInfo* ComponentType::FindField(std::string_view field) const {
    for (const auto& f : fields) {
        if (f.name == field) return &f;
    }
    return nullptr;
}

TypeRegistry& TypeRegistry::Global() {
    static TypeRegistry registry;
    return registry;
}

ComponentType& TypeRegistry::Add(std::string name, std::type_index type) {
    if (auto it = byName_.find(name); it != byName_.end()) {
        // Registering twice (several hosts in one test process) keeps the first registration.
        return *it->second;
    }
    // Each entry has its own allocation, because the maps and builders keep its address while
    // types_ grows.
    auto entry = std::make_unique<ComponentType>();
    entry->name = name;
    entry->type = type;
    ComponentType* raw = entry.get();
    types_.push_back(std::move(entry));
    byName_.emplace(std::move(name), raw);
    // emplace never overwrites: a C++ type registered under a second name is still found by type
    // as the first entry.
    byType_.emplace(type, raw);
    return *raw;
}

const ComponentType* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const ComponentType* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

void TypeRegistry::SetCreationOrder(std::string_view name, int order) {
    if (auto it = byName_.find(std::string(name)); it != byName_.end()) it->second->creationOrder = order;
}

std::vector<const ComponentType*> TypeRegistry::All() const {
    std::vector<const ComponentType*> all;
    for (const auto& t : types_) all.push_back(t.get());
    return all;
}

// `object` must point to exactly the registered C++ type, since the readers cast it back from
// void*. Fields absent from the JSON keep their values, and a bad field is reported without
// stopping the rest.
void TypeRegistry::ReadFields(const ComponentType& type, void* object, const Json& json, ReadContext& ctx,
                              const std::string& path, std::initializer_list<std::string_view> skip) const {
    if (!json.is_object()) {
        ctx.Report(path, "expected an object of fields");
        return;
    }
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        if (std::find(skip.begin(), skip.end(), key) != skip.end()) continue;
        const FieldInfo* field = type.FindField(key);
        const std::string fieldPath = path + "/" + key;
        if (!field) {
            ctx.Report(fieldPath, "unknown field '" + key + "' of " + type.name);
            continue;
        }
        try {
            field->read(object, it.value(), ctx);
        } catch (const FieldError& e) {
            ctx.Report(fieldPath, e.what);
        } catch (const std::exception& e) {
            ctx.Report(fieldPath, e.what());
        }
    }
}

Json TypeRegistry::WriteFields(const ComponentType& type, const void* object, WriteContext& ctx) const {
    Json out = Json::object();
    for (const auto& f : type.fields) out[f.name] = f.write(object, ctx);
    return out;
}

}  // namespace Engine
