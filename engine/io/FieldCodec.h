#pragma once
// The one codec of values in data files, used by every format: component fields, settings assets,
// materials, particle set-ups, clips, controllers, tweens and the build list. Supported: bool,
// integers (range-checked for their C++ type; 3.0 is 3, 3.5 is refused), float and double (finite
// and representable), string, named enums, 2/3/4-vectors, colours, quaternions (Euler degrees in
// files), lists and assets by path (AssetRef<T>). References to scene objects (Ref<T>) are the
// object model's (engine/core/RefCodec.h).
//
// Colours (glm::vec4, r g b a) are "#rrggbb", "#rrggbbaa", [r, g, b] or [r, g, b, a], 0..1 each.
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "engine/io/Asset.h"
#include "engine/io/AssetDatabase.h"
#include "engine/io/Enum.h"
#include "engine/io/FieldError.h"
#include "engine/io/SerializeContext.h"

namespace Engine {

using Json = nlohmann::json;

template <class T, class Enable = void>
struct FieldCodec;

namespace Codec {
// "expected <what>, got <the JSON type of j>".
[[noreturn]] void Expected(std::string_view what, const Json& j);
// A number as a file would write it (no trailing zeros).
std::string FormatNumber(double value);
// Any JSON number as a finite double.
double ReadDouble(const Json& j);
// A whole number within lowest..highest (integral types up to 64 bits).
std::int64_t ReadSigned(const Json& j, std::int64_t lowest, std::int64_t highest);
std::uint64_t ReadUnsigned(const Json& j, std::uint64_t highest);
float ReadFloat(const Json& j);
// An array of exactly n finite floats.
void ReadFloats(const Json& j, float* out, int n);
// A colour in any of the accepted forms.
glm::vec4 ReadColor(const Json& j);

// A name of `names`; the error lists them all.
template <class E>
E ReadName(const Json& j, std::span<const EnumName<E>> names) {
    if (!j.is_string()) Expected("a name", j);
    const std::string& name = j.get_ref<const std::string&>();
    for (const auto& entry : names) {
        if (entry.name == name) return entry.value;
    }
    std::string list;
    for (const auto& entry : names) list += (list.empty() ? "" : ", ") + std::string(entry.name);
    throw FieldError{"unknown value '" + name + "' (one of: " + list + ")"};
}
}  // namespace Codec

template <>
struct FieldCodec<bool> {
    static void Read(const Json& j, bool& v, ReadContext&) {
        if (!j.is_boolean()) Codec::Expected("true or false", j);
        v = j.get<bool>();
    }
    static Json Write(const bool& v, WriteContext&) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const Json& j, T& v, ReadContext&) {
        if constexpr (std::is_signed_v<T>) {
            v = static_cast<T>(Codec::ReadSigned(j, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
        } else {
            v = static_cast<T>(Codec::ReadUnsigned(j, std::numeric_limits<T>::max()));
        }
    }
    static Json Write(const T& v, WriteContext&) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Read(const Json& j, T& v, ReadContext&) {
        if constexpr (std::is_same_v<T, float>) {
            v = Codec::ReadFloat(j);
        } else {
            v = static_cast<T>(Codec::ReadDouble(j));
        }
    }
    static Json Write(const T& v, WriteContext&) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const Json& j, std::string& v, ReadContext&) {
        if (!j.is_string()) Codec::Expected("a string", j);
        v = j.get<std::string>();
    }
    static Json Write(const std::string& v, WriteContext&) { return v; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<NamedEnum<E>>> {
    static void Read(const Json& j, E& v, ReadContext&) { v = Codec::ReadName<E>(j, EnumNames(E{})); }
    static Json Write(const E& v, WriteContext&) { return std::string(EnumToString(v)); }
};

template <>
struct FieldCodec<glm::vec2> {
    static void Read(const Json& j, glm::vec2& v, ReadContext&) { Codec::ReadFloats(j, &v.x, 2); }
    static Json Write(const glm::vec2& v, WriteContext&) { return Json::array({v.x, v.y}); }
};
template <>
struct FieldCodec<glm::vec3> {
    static void Read(const Json& j, glm::vec3& v, ReadContext&) { Codec::ReadFloats(j, &v.x, 3); }
    static Json Write(const glm::vec3& v, WriteContext&) { return Json::array({v.x, v.y, v.z}); }
};
// Colours.
template <>
struct FieldCodec<glm::vec4> {
    static void Read(const Json& j, glm::vec4& v, ReadContext&) { v = Codec::ReadColor(j); }
    static Json Write(const glm::vec4& v, WriteContext&) { return Json::array({v.x, v.y, v.z, v.w}); }
};
template <>
struct FieldCodec<glm::quat> {
    static void Read(const Json& j, glm::quat& v, ReadContext&);  // [x, y, z] Euler degrees
    static Json Write(const glm::quat& v, WriteContext&);
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(const Json& j, std::vector<T>& v, ReadContext& ctx) {
        if (!j.is_array()) Codec::Expected("a list", j);
        v.clear();
        v.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            try {
                FieldCodec<T>::Read(j[i], v[i], ctx);
            } catch (FieldError& e) {
                e.Within(i);
                throw;
            }
        }
    }
    static Json Write(const std::vector<T>& v, WriteContext& ctx) {
        Json out = Json::array();
        for (const auto& item : v) out.push_back(FieldCodec<T>::Write(item, ctx));
        return out;
    }
};

// Assets by path relative to the assets folder; null for none.
template <class T>
struct FieldCodec<AssetRef<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static void Read(const Json& j, AssetRef<T>& v, ReadContext& ctx) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        if (!j.is_string()) Codec::Expected("an asset path", j);
        if (!ctx.assets) throw FieldError{"no asset database"};
        const std::string& path = j.get_ref<const std::string&>();
        try {
            v = ctx.assets->Load<T>(path);
        } catch (const DataError& e) {
            throw FieldError{"asset '" + path + "': " + e.what()};
        }
    }
    static Json Write(const AssetRef<T>& v, WriteContext&) {
        if (!v) return nullptr;
        return v->Path();
    }
};

}  // namespace Engine
