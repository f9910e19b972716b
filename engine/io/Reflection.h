#pragma once
// Reflection of serialized fields: a type's name and its fields (JSON key → member, or getter and
// setter), read and written through the field codecs, each optionally bounded by a Limit.
// Components, settings assets and materials all describe their fields this way; the object
// model's registry (engine/core/TypeRegistry.h) holds the types.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/io/FieldCodec.h"
#include "engine/io/FieldLimit.h"
#include "engine/io/JsonDocument.h"
#include "engine/io/JsonPath.h"
#include "engine/io/RuleReport.h"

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
    // The content rule of a read object: what its values, each valid on its own, make impossible
    // or doubtful together (a division by zero...), reported with the field each is about. Loads
    // and `skein check` run it once every field of the load is read (see RuleReport).
    std::function<void(const void* object, RuleReport& report)> rule;

    const FieldInfo* FindField(std::string_view field) const;
    // Reads the fields of `object` from a JSON object; unknown keys and bad values are reported to
    // ctx with their paths. `skip` names keys that are not fields.
    void ReadFields(void* object, const Json& json, ReadContext& ctx, const JsonPath& path,
                    std::initializer_list<std::string_view> skip = {}) const;
    // The same from an object of a parsed document; each value goes to its codec as a Json
    // converted in `scratch`.
    void ReadFields(void* object, const JsonValue& json, JsonScratch& scratch, ReadContext& ctx, const JsonPath& path,
                    std::initializer_list<std::string_view> skip = {}) const;
    // Reads one field of `object` from the object at `parent`; false (and reported) for a bad value.
    static bool ReadField(const FieldInfo& field, void* object, const Json& value, ReadContext& ctx,
                          const JsonPath& parent);
    Json WriteFields(const void* object, WriteContext& ctx) const;
};

// Adds fields to a type being registered. A builder made for a repeated registration of the same
// type ignores its fields: they are already there.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo* type) : type_(type) {}

    // The type's content rule (see TypeInfo::rule).
    TypeBuilder& Rule(void (T::*rule)(RuleReport& report) const) {
        if (type_) type_->rule = [rule](const void* o, RuleReport& report) { (static_cast<const T*>(o)->*rule)(report); };
        return *this;
    }

    // A serialized field; `member` may belong to a base class of T.
    template <class B, class M>
        requires std::is_base_of_v<B, T>
    TypeBuilder& Field(std::string name, M B::*member) {
        return Add<M>(std::move(name), [member](void* o) -> M& { return static_cast<T*>(o)->*member; },
                      [member](const void* o) -> const M& { return static_cast<const T*>(o)->*member; }, {});
    }
    // A field whose values must stay within `limit` (each component of a vector).
    template <class B, class M>
        requires std::is_base_of_v<B, T> && Limitable<M>
    TypeBuilder& Field(std::string name, M B::*member, Limit limit) {
        return Add<M>(std::move(name), [member](void* o) -> M& { return static_cast<T*>(o)->*member; },
                      [member](const void* o) -> const M& { return static_cast<const T*>(o)->*member; }, limit);
    }

    // A field read and written through a getter and a setter (the value is read whole first).
    template <class B, class G, class S>
        requires std::is_base_of_v<B, T>
    TypeBuilder& Property(std::string name, G (B::*get)() const, void (B::*set)(S), Limit limit = {}) {
        using M = std::decay_t<G>;
        if (!type_) return *this;
        type_->fields.push_back(FieldInfo{
            std::move(name),
            [set, limit](void* object, const Json& value, ReadContext& ctx) {
                M v{};
                FieldCodec<M>::Read(value, v, ctx);
                if constexpr (Limitable<M>) {
                    if (limit.Bounded()) limit.Check(v);
                } else {
                    (void)limit;  // nothing to bound
                }
                (static_cast<T*>(object)->*set)(v);
            },
            [get](const void* object, WriteContext& ctx) {
                return FieldCodec<M>::Write((static_cast<const T*>(object)->*get)(), ctx);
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
    template <class M, class Ref, class ConstRef>
    TypeBuilder& Add(std::string name, Ref ref, ConstRef cref, Limit limit) {
        if (!type_) return *this;
        type_->fields.push_back(FieldInfo{
            std::move(name),
            [ref, limit](void* object, const Json& value, ReadContext& ctx) {
                M& member = ref(object);
                FieldCodec<M>::Read(value, member, ctx);
                if constexpr (Limitable<M>) {
                    if (limit.Bounded()) limit.Check(member);
                } else {
                    (void)limit;  // nothing to bound
                }
            },
            [cref](const void* object, WriteContext& ctx) { return FieldCodec<M>::Write(cref(object), ctx); }});
        return *this;
    }

    TypeInfo* type_;
};

}  // namespace Engine
