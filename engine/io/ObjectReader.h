#pragma once
// Reading an object-shaped data format (particle set-ups, clips, controllers, tweens, the build
// list) through the field codecs: typed getters with defaults and bounds, unknown keys refused.
// The first bad value throws a DataError naming the file and the value's JSON path.
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/DataError.h"
#include "engine/io/FieldCodec.h"
#include "engine/io/FieldLimit.h"
#include "engine/io/JsonPath.h"

namespace Engine {

namespace Codec {
// One value through its codec and bounds; throws FieldError.
template <class T>
T Decode(const Json& j, ReadContext& ctx, const Limit& limit = {}) {
    T value{};
    FieldCodec<T>::Read(j, value, ctx);
    if constexpr (Limitable<T>) {
        if (limit.Bounded()) limit.Check(value);
    } else if (limit.Bounded()) {
        throw std::logic_error("this type of value takes no bounds");
    }
    return value;
}
}  // namespace Codec

// One value of a data file at `path` (a list item, a nested value); throws DataError.
template <class T>
T ReadValue(const Json& j, ReadContext& ctx, const JsonPath& path, const Limit& limit = {}) {
    try {
        return Codec::Decode<T>(j, ctx, limit);
    } catch (const FieldError& e) {
        throw DataError(ctx.file, path, e);
    }
}

class ObjectReader {
public:
    // Throws DataError unless `json` is an object. `json` and `ctx` outlive the reader.
    ObjectReader(const Json& json, ReadContext& ctx, JsonPath path);

    const std::string& File() const { return ctx_.file; }
    ReadContext& Context() const { return ctx_; }
    const JsonPath& Path() const { return path_; }
    JsonPath PathOf(std::string_view key) const { return path_ / key; }

    // The value under `key`; null when absent or null. Either way the key counts as known.
    const Json* Find(std::string_view key);
    bool Has(std::string_view key) { return Find(key) != nullptr; }

    template <class T>
    T Get(std::string_view key, T fallback, const Limit& limit = {}) {
        const Json* j = Find(key);
        return j ? Decode<T>(key, *j, limit) : fallback;
    }
    template <class T>
    T Require(std::string_view key, const Limit& limit = {}) {
        return Decode<T>(key, Required(key), limit);
    }
    // A name of a table (for enums that have no EnumNames of their own).
    template <class E>
    E Name(std::string_view key, E fallback, std::span<const EnumName<E>> names) {
        const Json* j = Find(key);
        if (!j) return fallback;
        try {
            return Codec::ReadName<E>(*j, names);
        } catch (const FieldError& e) {
            throw DataError(File(), PathOf(key), e);
        }
    }

    // The object under `key` (required).
    ObjectReader Object(std::string_view key) { return ObjectReader(Required(key), ctx_, PathOf(key)); }
    // The list under `key` with at most `maxItems` items; null when absent.
    const Json* List(std::string_view key, std::size_t maxItems);

    // Throws for the first key that was never asked for (usually a typo).
    void RejectUnknown() const;
    [[noreturn]] void Fail(std::string_view key, const std::string& what) const;

private:
    const Json& Required(std::string_view key);
    template <class T>
    T Decode(std::string_view key, const Json& j, const Limit& limit) {
        try {
            return Codec::Decode<T>(j, ctx_, limit);
        } catch (const FieldError& e) {
            throw DataError(File(), PathOf(key), e);
        }
    }

    const Json& json_;
    ReadContext& ctx_;
    JsonPath path_;
    std::vector<std::string> seen_;
};

}  // namespace Engine
