#pragma once
// Reflection of serialized fields: a type's name and its fields (JSON key → member), read and
// written through the field codecs. Components, settings assets and materials all describe their
// fields this way; the object model's registry (engine/core/TypeRegistry.h) holds the types.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/io/FieldCodec.h"

namespace Engine {

struct FieldInfo {
    std::string name;
    std::function<void(void* object, const Json& value, ReadContext& ctx)> read;  // throws FieldError
    std::function<Json(const void* object, WriteContext& ctx)> write;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::vector<FieldInfo> fields;

    const FieldInfo* FindField(std::string_view field) const;
    // Reads the fields of `object` from a JSON object; unknown keys and bad values are reported to
    // ctx with their paths. `skip` names keys that are not fields.
    void ReadFields(void* object, const Json& json, ReadContext& ctx, const std::string& path,
                    std::initializer_list<std::string_view> skip = {}) const;
    Json WriteFields(const void* object, WriteContext& ctx) const;
};

// Adds fields to a type being registered. A builder made for a repeated registration of the same
// type ignores its fields: they are already there.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo* type) : type_(type) {}

    // A serialized field; `member` may belong to a base class of T.
    template <class B, class M>
        requires std::is_base_of_v<B, T>
    TypeBuilder& Field(std::string name, M B::*member) {
        if (!type_) return *this;
        type_->fields.push_back(FieldInfo{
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
        requires std::is_base_of_v<B, T>
    TypeBuilder& Inherit(const TypeInfo& base) {
        if (!type_) return *this;
        for (const auto& f : base.fields) {
            type_->fields.push_back(FieldInfo{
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

private:
    TypeInfo* type_;
};

}  // namespace Engine
