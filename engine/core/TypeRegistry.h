#pragma once
// The one registry of the types that data files name: components (with their serialized fields)
// and asset formats. Each library registers its types through one function that claims the
// library first (AddLibrary), so however many callers ask for a library its types are registered
// once; registering a type again, or a name for two types, is an error (std::logic_error) at
// start-up.
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/RefCodec.h"
#include "engine/io/AssetFormats.h"
#include "engine/io/Reflection.h"

namespace Engine {

struct ComponentType : TypeInfo {
    std::function<std::unique_ptr<Engine::Component>()> create;  // null for abstract types
    std::size_t index = 0;                                       // dense, in registration order
};

class TypeRegistry {
public:
    TypeRegistry();
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    // The registry of the program.
    static TypeRegistry& Global();

    // True the first time `library` is named: its registration function then registers its types;
    // false afterwards, when they are registered already.
    bool AddLibrary(std::string_view library) { return libraries_.emplace(library).second; }

    template <class T>
    TypeBuilder<T> Component(std::string name) {
        static_assert(std::is_base_of_v<Engine::Component, T>);
        ComponentType* type = AddComponent(std::move(name), typeid(T));
        if constexpr (!std::is_abstract_v<T>) {
            type->create = [] { return std::make_unique<T>(); };
        }
        return TypeBuilder<T>(type);
    }

    // An asset format read by reflection: the file's keys are the fields.
    template <class T>
    TypeBuilder<T> Asset(std::string name) {
        static_assert(std::is_base_of_v<Engine::Asset, T> && !std::is_abstract_v<T>);
        auto info = std::make_unique<TypeInfo>();
        info->name = name;
        info->type = typeid(T);
        AssetFormat format{std::move(name), typeid(T), info.get(), [] { return std::make_shared<T>(); }, {}};
        formats_.Add(std::move(format));
        assetTypes_.push_back(std::move(info));
        return TypeBuilder<T>(assetTypes_.back().get());
    }
    // An asset format with a loader of its own.
    template <class T>
    void AssetLoader(std::string name, AssetFormat::Loader load) {
        static_assert(std::is_base_of_v<Engine::Asset, T>);
        formats_.Add(AssetFormat{std::move(name), typeid(T), nullptr, {}, std::move(load)});
    }

    const ComponentType* Find(std::string_view name) const;
    const ComponentType* Find(std::type_index type) const;
    template <class T>
    const ComponentType& Of() const {
        const ComponentType* t = Find(typeid(T));
        if (!t) throw std::logic_error(std::string("type not registered: ") + typeid(T).name());
        return *t;
    }
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    // Every component type, in registration order.
    const std::deque<ComponentType>& Components() const { return components_; }
    const AssetFormats& Formats() const { return formats_; }

private:
    ComponentType* AddComponent(std::string name, std::type_index type);

    std::deque<ComponentType> components_;
    std::unordered_map<std::string_view, ComponentType*> byName_;
    std::unordered_map<std::type_index, ComponentType*> byType_;
    std::vector<std::unique_ptr<TypeInfo>> assetTypes_;
    AssetFormats formats_;
    std::set<std::string, std::less<>> libraries_;
};

}  // namespace Engine
