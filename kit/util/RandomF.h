#pragma once
// Random numbers from one generator shared by the whole program (the engine's deterministic
// generator): the same seed gives the same sequence, so scripted runs repeat exactly.
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/fx/Random.h"

namespace Zelmaron::Math::Runtime {

class RandomF {
public:
    // The shared generator, made on first use with seed 0.
    static Engine::Fx::Random& Seed();
    static void Reset(std::uint32_t seed);

    // 0 to 2147483646.
    static int Int();
    // min to max, both included; throws std::invalid_argument when max is below min.
    static int Int(int min, int max);
    // min to max, both included (either order).
    static float Float(float min, float max);
    // Drawn x, then y, then z.
    static glm::vec3 Vector3(const glm::vec3& min, const glm::vec3& max);
};

}  // namespace Zelmaron::Math::Runtime
