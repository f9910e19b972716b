#pragma once
// A small value naming one tween of a TweenSystem. Once the tween ends its slot's generation
// moves on, so an old handle simply stops matching: operations on it are no-ops.
#include <cstdint>
#include <limits>

namespace Engine::Tweens {

struct TweenHandle {
    static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

    std::uint32_t index = kNone;
    std::uint32_t generation = 0;

    bool IsSet() const { return index != kNone; }
    friend bool operator==(const TweenHandle&, const TweenHandle&) = default;
};

}  // namespace Engine::Tweens
