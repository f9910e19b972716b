/*
 * Every draw advances the one generator behind Seed(), so an added, dropped or reordered call
 * shifts all later values. Integers scale a draw by multiplication and shift, floats blend the two
 * ends, and vectors are three float draws.
 */
#include "kit/util/RandomF.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

namespace Zelmaron::Math::Runtime {

Engine::Fx::Random& RandomF::Seed() {
    static Engine::Fx::Random generator(0);
    return generator;
}

void RandomF::Reset(std::uint32_t seed) { Seed().Reset(seed); }

int RandomF::Int() {
    constexpr std::uint64_t count = std::numeric_limits<int>::max();
    return static_cast<int>((Seed().Next() * count) >> 32);
}

int RandomF::Int(int min, int max) {
    if (max < min) {
        throw std::invalid_argument("random integer from " + std::to_string(min) + " to " + std::to_string(max) +
                                    ": the upper end is below the lower");
    }
    // Counted in 64 bits, because the full int range has 2^32 values. For 1 to 6 the count is 6,
    // and a draw of 2^31 gives 6 / 2 = 3, hence 4.
    const std::uint64_t count = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min) + 1;
    return static_cast<int>(min + static_cast<std::int64_t>((Seed().Next() * count) >> 32));
}

float RandomF::Float(float min, float max) {
    // 24 random bits over 2^24 − 1 steps, so that both ends can come up.
    const float unit = static_cast<float>(Seed().Next() >> 8) * (1.0f / 16777215.0f);
    // Weighted ends, so that wide ranges do not overflow; clamped against rounding past an end.
    const float value = min * (1.0f - unit) + max * unit;
    // The ends are sorted first because std::clamp requires its lower bound not to exceed the
    // upper.
    return std::clamp(value, std::min(min, max), std::max(min, max));
}

glm::vec3 RandomF::Vector3(const glm::vec3& min, const glm::vec3& max) {
    const float x = Float(min.x, max.x);
    const float y = Float(min.y, max.y);
    const float z = Float(min.z, max.z);
    return {x, y, z};
}

}  // namespace Zelmaron::Math::Runtime
