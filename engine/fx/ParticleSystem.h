#pragma once
// CPU simulation of one emitter. The owner calls Advance once per frame with the emitter's
// world pose; the renderer reads Particles() and draws camera-facing quads.
//
// Positions are in world space or in the emitter's space (Space()); LocalToWorld() helps the
// renderer with the latter. Storage for maxParticles is made up front, so nothing is allocated
// while it runs. Particles spawn at the end of the step that emits them; a spent particle is
// replaced by the last one, so the order is stable only between removals (but deterministic).
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/fx/ParticleConfig.h"
#include "engine/fx/Random.h"

namespace Engine::Fx {

struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    glm::vec4 startColor{1.0f};
    glm::vec4 color{1.0f};  // startColor with the fade-out applied
    float size = 1.0f;
    float age = 0.0f;
    float lifetime = 1.0f;
};

class ParticleSystem {
public:
    static constexpr float kGravity = 9.81f;

    // Plays at once when the config says playOnCreate.
    explicit ParticleSystem(ParticleConfig config);

    const ParticleConfig& Config() const { return config_; }
    SimulationSpace Space() const { return config_.space; }

    // From the start: clears particles, time and the random sequence, seeded by the emitter's own
    // seed, the run's seed and the burst's number (see ParticleRun).
    void Play(std::uint32_t burst = 0, std::uint32_t runSeed = 0);
    void Pause();  // freezes everything until the next Play
    void Stop();   // emission ends; live particles finish their lives
    void Clear();  // removes live particles

    // True while emitting or while any particle lives (false while paused).
    bool IsPlaying() const { return !paused_ && (emitting_ || alive_ > 0); }
    bool IsEmitting() const { return emitting_; }
    bool IsPaused() const { return paused_; }
    std::size_t AliveCount() const { return alive_; }
    float Time() const { return time_; }  // since Play, the start delay included

    void Advance(float dt, const glm::vec3& emitterPosition, const glm::quat& emitterRotation);

    std::span<const Particle> Particles() const { return {particles_.data(), alive_}; }
    glm::vec3 LocalToWorld(const glm::vec3& position, const glm::vec3& emitterPosition,
                           const glm::quat& emitterRotation) const;

private:
    void Emit(int count, const glm::vec3& emitterPosition, const glm::quat& emitterRotation);
    void EmitOver(float from, float to, int& pending);

    ParticleConfig config_;
    std::vector<Particle> particles_;
    std::size_t alive_ = 0;
    Random random_;
    float time_ = 0.0f;
    float cycleTime_ = 0.0f;  // position within the current cycle
    float rateCarry_ = 0.0f;  // fractional particles owed by the rate
    bool emitting_ = false;
    bool paused_ = false;
};

}  // namespace Engine::Fx
