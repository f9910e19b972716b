#pragma once
// Enum names for data files: declare `EnumNames(E)` next to an enum (found by argument-dependent
// lookup) returning its name table.
#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace Engine {

template <class E>
struct EnumName {
    E value;
    std::string_view name;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { EnumNames(e) };
};

template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view name) {
    for (const auto& entry : EnumNames(E{})) {
        if (entry.name == name) return entry.value;
    }
    return std::nullopt;
}

template <NamedEnum E>
std::string_view EnumToString(E value) {
    for (const auto& entry : EnumNames(E{})) {
        if (entry.value == value) return entry.name;
    }
    return {};
}

}  // namespace Engine

// SKEIN_ENUM_NAMES(Type, {Type::A, "A"}, {Type::B, "B"}) — defines the name table of an enum.
#define SKEIN_ENUM_NAMES(E, ...)                                                   \
    inline std::span<const ::Engine::EnumName<E>> EnumNames(E) {                   \
        static constexpr ::Engine::EnumName<E> table[] = {__VA_ARGS__};            \
        return table;                                                              \
    }
