#pragma once
// A stable 32-bit identifier for a parameter name (FNV-1a over its bytes), so callers can
// compute an id once and use it every frame.
#include <bit>
#include <cstdint>
#include <string_view>

namespace Engine::Anim {

constexpr int StringToHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return std::bit_cast<int>(hash);
}

}  // namespace Engine::Anim
