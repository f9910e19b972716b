#pragma once
// A small deterministic generator (xorshift64*): the same seed gives the same particles on
// every machine.
#include <cstdint>

namespace Engine::Fx {

class Random {
public:
    explicit Random(std::uint32_t seed = 1) { Reset(seed); }
    void Reset(std::uint32_t seed) { state_ = 0x9E3779B97F4A7C15ull ^ (static_cast<std::uint64_t>(seed) << 1 | 1u); }

    std::uint32_t Next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return static_cast<std::uint32_t>((state_ * 0x2545F4914F6CDD1Dull) >> 32);
    }
    // Uniform in [0, 1).
    float Unit() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }
    float Range(float a, float b) { return a + (b - a) * Unit(); }

private:
    std::uint64_t state_ = 1;
};

}  // namespace Engine::Fx
