#pragma once
// The particles of one run of the game: its seed, mixed into every emitter's own seed, and its
// count of bursts (0, 1, 2, ...), so one effect's bursts differ from each other and a replayed run
// gives them back alike. A state of the runtime; the host sets the seed.
#include <cstdint>

namespace Engine::Fx {

struct ParticleRun {
    std::uint32_t seed = 0;  // 0 leaves the emitters' own seeds as they are
    std::uint32_t bursts = 0;

    void Restart(std::uint32_t runSeed) {
        seed = runSeed;
        bursts = 0;
    }
    std::uint32_t NextBurst() { return bursts++; }
};

}  // namespace Engine::Fx
