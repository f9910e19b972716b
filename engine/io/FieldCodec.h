#pragma once
// Reading and writing serialized field values as JSON. Supported: bool, integers, float, double,
// string, named enums, 2/3/4-vectors, colours, quaternions (Euler degrees in files), lists and
// assets by path (AssetRef<T>). References to scene objects (Ref<T>) are the object model's
// (engine/core/RefCodec.h).
#include <cmath>
#include <cstdint>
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
#include "engine/io/SerializeContext.h"

namespace Engine {

using Json = nlohmann::json;

// A value that cannot be read; the caller reports it with the field's path.
struct FieldError {
    std::string what;
};

template <class T, class Enable = void>
struct FieldCodec;

namespace detail {
inline float ReadNumber(const Json& j) {
    if (!j.is_number()) throw FieldError{"expected a number, got " + std::string(j.type_name())};
    return j.get<float>();
}
template <int N>
void ReadFloats(const Json& j, float* out) {
    if (!j.is_array() || j.size() != N) throw FieldError{"expected an array of " + std::to_string(N) + " numbers"};
    for (int i = 0; i < N; ++i) out[i] = ReadNumber(j[static_cast<std::size_t>(i)]);
}
}  // namespace detail

template <>
struct FieldCodec<bool> {
    static void Read(const Json& j, bool& v, ReadContext&) {
        if (!j.is_boolean()) throw FieldError{"expected true or false, got " + std::string(j.type_name())};
        v = j.get<bool>();
    }
    static Json Write(const bool& v, WriteContext&) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const Json& j, T& v, ReadContext&) {
        if (!j.is_number_integer()) {
            if (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>()) {
                v = static_cast<T>(j.get<double>());
                return;
            }
            throw FieldError{"expected an integer, got " + std::string(j.type_name())};
        }
        v = j.get<T>();
    }
    static Json Write(const T& v, WriteContext&) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Read(const Json& j, T& v, ReadContext&) {
        if (!j.is_number()) throw FieldError{"expected a number, got " + std::string(j.type_name())};
        v = j.get<T>();
    }
    static Json Write(const T& v, WriteContext&) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const Json& j, std::string& v, ReadContext&) {
        if (!j.is_string()) throw FieldError{"expected a string, got " + std::string(j.type_name())};
        v = j.get<std::string>();
    }
    static Json Write(const std::string& v, WriteContext&) { return v; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<NamedEnum<E>>> {
    static void Read(const Json& j, E& v, ReadContext&) {
        if (!j.is_string()) throw FieldError{"expected a name, got " + std::string(j.type_name())};
        auto parsed = ParseEnum<E>(j.get<std::string>());
        if (!parsed) {
            std::string names;
            for (const auto& e : EnumNames(E{})) names += (names.empty() ? "" : ", ") + std::string(e.name);
            throw FieldError{"unknown value '" + j.get<std::string>() + "' (one of: " + names + ")"};
        }
        v = *parsed;
    }
    static Json Write(const E& v, WriteContext&) { return std::string(EnumToString(v)); }
};

template <>
struct FieldCodec<glm::vec2> {
    static void Read(const Json& j, glm::vec2& v, ReadContext&) { detail::ReadFloats<2>(j, &v.x); }
    static Json Write(const glm::vec2& v, WriteContext&) { return Json::array({v.x, v.y}); }
};
template <>
struct FieldCodec<glm::vec3> {
    static void Read(const Json& j, glm::vec3& v, ReadContext&) { detail::ReadFloats<3>(j, &v.x); }
    static Json Write(const glm::vec3& v, WriteContext&) { return Json::array({v.x, v.y, v.z}); }
};
// Colours are vec4 (r, g, b, a); "#rrggbb" and "#rrggbbaa" are accepted too.
template <>
struct FieldCodec<glm::vec4> {
    static void Read(const Json& j, glm::vec4& v, ReadContext&);
    static Json Write(const glm::vec4& v, WriteContext&) { return Json::array({v.x, v.y, v.z, v.w}); }
};
template <>
struct FieldCodec<glm::quat> {
    static void Read(const Json& j, glm::quat& v, ReadContext&);   // [x, y, z] Euler degrees
    static Json Write(const glm::quat& v, WriteContext&);
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(const Json& j, std::vector<T>& v, ReadContext& ctx) {
        if (!j.is_array()) throw FieldError{"expected a list, got " + std::string(j.type_name())};
        v.clear();
        v.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            try {
                FieldCodec<T>::Read(j[i], v[i], ctx);
            } catch (FieldError& e) {
                e.what = "item " + std::to_string(i) + ": " + e.what;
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
        if (!j.is_string()) throw FieldError{"expected an asset path, got " + std::string(j.type_name())};
        if (!ctx.assets) throw FieldError{"no asset database"};
        try {
            v = ctx.assets->Load<T>(j.get<std::string>());
        } catch (const DataError& e) {
            throw FieldError{std::string("asset '") + j.get<std::string>() + "': " + e.what()};
        }
    }
    static Json Write(const AssetRef<T>& v, WriteContext&) {
        if (!v) return nullptr;
        return v->Path();
    }
};

}  // namespace Engine
