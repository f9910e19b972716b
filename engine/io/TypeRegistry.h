#pragma once
// Registration of component and settings-asset types: a name, a factory, the serialized fields
// (name → member) and the creation order. Filled once at start-up by the modules' Register
// functions; looked up by scene loading, copying and `skein check`.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/io/FieldCodec.h"

namespace Engine {

struct FieldInfo {
    std::string name;
    std::function<void(void* object, const Json& value, ReadContext& ctx)> read;  // throws FieldError
    std::function<Json(const void* object, WriteContext& ctx)> write;
};

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> createComponent;  // components
    std::function<std::shared_ptr<Asset>()> createAsset;          // settings assets
    std::vector<FieldInfo> fields;
    int creationOrder = 0;

    const FieldInfo* FindField(std::string_view field) const;
    bool IsAsset() const { return static_cast<bool>(createAsset); }
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& type) : type_(type) {}

    // A serialized field; `member` may belong to a base class of T.
    template <class B, class M>
        requires std::is_base_of_v<B, T>
    TypeBuilder& Field(std::string name, M B::*member) {
        type_.fields.push_back(FieldInfo{
            std::move(name),
            [member](void* object, const Json& value, ReadContext& ctx) {
                FieldCodec<M>::Read(value, static_cast<T*>(object)->*member, ctx);
            },
            [member](const void* object, WriteContext& ctx) {
                return FieldCodec<M>::Write(static_cast<const T*>(object)->*member, ctx);
            }});
        return *this;
    }

    // Takes every field of an already registered base type.
    template <class B>
    TypeBuilder& Inherit(const ComponentType& base) {
        static_assert(std::is_base_of_v<B, T>);
        for (const auto& f : base.fields) {
            type_.fields.push_back(FieldInfo{
                f.name,
                [read = f.read](void* object, const Json& value, ReadContext& ctx) {
                    read(static_cast<B*>(static_cast<T*>(object)), value, ctx);
                },
                [write = f.write](const void* object, WriteContext& ctx) {
                    return write(static_cast<const B*>(static_cast<const T*>(object)), ctx);
                }});
        }
        return *this;
    }

    const ComponentType& Type() const { return type_; }

private:
    ComponentType& type_;
};

class TypeRegistry {
public:
    // The registry of the program (immutable after start-up registration).
    static TypeRegistry& Global();

    template <class T>
    TypeBuilder<T> Component(std::string name) {
        ComponentType& type = Add(std::move(name), typeid(T));
        if constexpr (!std::is_abstract_v<T>) type.createComponent = [] { return std::make_unique<T>(); };
        return TypeBuilder<T>(type);
    }
    template <class T>
    TypeBuilder<T> Asset(std::string name) {
        ComponentType& type = Add(std::move(name), typeid(T));
        if constexpr (!std::is_abstract_v<T>) type.createAsset = [] { return std::make_shared<T>(); };
        return TypeBuilder<T>(type);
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
    void SetCreationOrder(std::string_view name, int order);
    std::vector<const ComponentType*> All() const;

    // Reads the fields of `object` (a component or asset of `type`) from a JSON object; unknown
    // keys and bad values are reported to ctx with their paths. `skip` names keys that are not fields.
    void ReadFields(const ComponentType& type, void* object, const Json& json, ReadContext& ctx,
                    const std::string& path, std::initializer_list<std::string_view> skip = {}) const;
    Json WriteFields(const ComponentType& type, const void* object, WriteContext& ctx) const;

private:
    ComponentType& Add(std::string name, std::type_index type);
    std::vector<std::unique_ptr<ComponentType>> types_;
    std::unordered_map<std::string, ComponentType*> byName_;
    std::unordered_map<std::type_index, ComponentType*> byType_;
};

}  // namespace Engine
