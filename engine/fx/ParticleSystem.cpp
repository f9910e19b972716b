/*
 * Simulates one emitter in a fixed array whose first alive_ entries are the living particles. Each
 * Advance() ages and moves those, then walks the emission cycle to count the particles owed and
 * spawns them in the free slots. Randomness comes from one generator that Play() reseeds, so equal
 * seeds, steps and poses replay the same effect; adding, dropping or reordering a draw changes
 * what follows it.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine::Fx {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// An odd multiplier keeps distinct run seeds distinct; 0 keeps the emitter's own seed.
std::uint32_t Seeded(std::uint32_t own, std::uint32_t runSeed) { return own ^ (runSeed * 0x9E3779B1u); }

// An even z gives even area on the sphere, so directions do not crowd at the poles. The max()
// guards the root against a rounding error below zero.
glm::vec3 UnitVector(Random& random) {
    const float z = random.Range(-1.0f, 1.0f);
    const float phi = kTwoPi * random.Unit();
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

}  // namespace

// Seeds from config_, not from the parameter, which has been moved from by then; this needs
// config_ declared before random_.
ParticleSystem::ParticleSystem(ParticleConfig config) : config_(std::move(config)), random_(config_.seed) {
    config_.maxParticles = std::max(config_.maxParticles, 1);
    particles_.resize(static_cast<std::size_t>(config_.maxParticles));
    if (config_.playOnCreate) Play();
}

// Burst 0 with run seed 0 leaves the emitter's own seed unchanged, as both products are 0.
void ParticleSystem::Play(std::uint32_t burst, std::uint32_t runSeed) {
    alive_ = 0;
    random_.Reset(Seeded(config_.seed, runSeed) ^ (burst * 0x85EBCA6Bu));
    time_ = 0.0f;
    cycleTime_ = 0.0f;
    rateCarry_ = 0.0f;
    emitting_ = true;
    paused_ = false;
}

void ParticleSystem::Pause() { paused_ = true; }
void ParticleSystem::Stop() { emitting_ = false; }
void ParticleSystem::Clear() { alive_ = 0; }

glm::vec3 ParticleSystem::LocalToWorld(const glm::vec3& position, const glm::vec3& emitterPosition,
                                       const glm::quat& emitterRotation) const {
    return config_.space == SimulationSpace::World ? position : emitterPosition + emitterRotation * position;
}

// Counts the particles owed for the cycle interval [from, to): bursts inside it (and one at the
// very end of the cycle when the interval reaches it) and the rate.
void ParticleSystem::EmitOver(float from, float to, int& pending) {
    // Intervals are half open so that a burst on the border of two steps counts once. The cycle's
    // end has no next interval, so with a duration of 2 a burst at time 2 goes off in the step
    // that reaches 2.
    const bool cycleEnds = to >= config_.duration;
    for (const Burst& burst : config_.bursts) {
        if (burst.time >= from && (burst.time < to || (cycleEnds && burst.time <= to))) pending += burst.count;
    }
    // At 20 per second and steps of 0.016 s each step owes 0.32: three steps emit nothing, the
    // fourth reaches 1.28, emits one and carries 0.28.
    rateCarry_ += config_.rateOverTime * (to - from);
    const float whole = std::floor(rateCarry_);
    rateCarry_ -= whole;
    // Capped before the cast, so a huge step cannot overflow the int.
    pending += static_cast<int>(std::min(whole, static_cast<float>(config_.maxParticles)));
}

void ParticleSystem::Advance(float dt, const glm::vec3& emitterPosition, const glm::quat& emitterRotation) {
    if (paused_ || !std::isfinite(dt) || dt <= 0.0f) return;

    // Live particles first.
    glm::vec3 gravity(0.0f, -kGravity * config_.gravityModifier, 0.0f);
    // Gravity points down in the world; positions in the emitter's space need it turned into that
    // space.
    if (config_.space == SimulationSpace::Local) gravity = glm::inverse(emitterRotation) * gravity;
    const float fade = config_.fadeOut;
    for (std::size_t i = 0; i < alive_;) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle, not yet stepped, fills the gap, so i stays put and the loop steps
            // it next.
            p = particles_[--alive_];
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.color = p.startColor;
        const float remaining = 1.0f - p.age / p.lifetime;
        // With a fadeOut of 0.25 and a lifetime of 2, at age 1.75 an eighth of the life remains
        // and alpha is halved.
        if (fade > 0.0f && remaining < fade) p.color.a *= remaining / fade;
        ++i;
    }

    if (!emitting_) return;
    const float before = time_;
    time_ += dt;
    const float delay = config_.startDelay;
    if (time_ <= delay) return;
    // Counts just the part of the step after the delay: from 0.9 to 1.2 with a delay of 1, 0.2
    // remains.
    float remaining = time_ - std::max(before, delay);
    int pending = 0;
    // Walk the cycles this step covers; a huge step is cut short after a few of them. The
    // epsilon keeps rounding from opening the next cycle (and its bursts) a step early.
    constexpr float kEpsilon = 1e-5f;
    for (int guard = 0; remaining > kEpsilon && emitting_ && guard < 8; ++guard) {
        // A step is split at the cycle's end: with a duration of 2, cycle time 1.9 and 0.3
        // remaining, the spans are 0.1 and then 0.2 of the next cycle.
        const float span = std::min(remaining, config_.duration - cycleTime_);
        EmitOver(cycleTime_, cycleTime_ + span, pending);
        cycleTime_ += span;
        remaining -= span;
        if (cycleTime_ >= config_.duration - kEpsilon) {
            if (config_.looping) cycleTime_ = 0.0f;
            else emitting_ = false;
        }
    }
    Emit(pending, emitterPosition, emitterRotation);
}

void ParticleSystem::Emit(int count, const glm::vec3& emitterPosition, const glm::quat& emitterRotation) {
    const auto free = particles_.size() - alive_;
    // Particles beyond the free slots are dropped, not owed to a later step.
    count = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(std::max(count, 0)), free));
    const ShapeConfig& shape = config_.shape;
    const bool world = config_.space == SimulationSpace::World;
    for (int n = 0; n < count; ++n) {
        glm::vec3 position(0.0f);
        glm::vec3 direction(0.0f, 0.0f, 1.0f);
        switch (shape.type) {
            case EmitterShape::Point:
                direction = UnitVector(random_);
                break;
            case EmitterShape::Sphere:
                direction = UnitVector(random_);
                // The cube root spreads points evenly through the volume: a draw of 0.125 lands at
                // half the radius, which encloses an eighth of the sphere.
                position = direction * (shape.radius * std::cbrt(random_.Unit()));
                break;
            case EmitterShape::Cone: {
                const float angle = glm::radians(shape.angle);
                const float phi = kTwoPi * random_.Unit();
                float tilt = 0.0f;
                if (shape.radius > 0.0f) {
                    // A point on the base disc; the direction leans out with its distance.
                    const float rho = std::sqrt(random_.Unit());
                    position = glm::vec3(std::cos(phi), std::sin(phi), 0.0f) * (rho * shape.radius);
                    // The lean grows from the axis to the rim: a draw of 0.25 gives rho 0.5, so an
                    // angle of 25 degrees tilts by 12.5.
                    tilt = angle * rho;
                } else {
                    // Without a disc, the cosine is drawn evenly between 1 and cos(angle), which
                    // covers the cone's cap evenly.
                    tilt = std::acos(1.0f - random_.Unit() * (1.0f - std::cos(angle)));
                }
                direction = {std::sin(tilt) * std::cos(phi), std::sin(tilt) * std::sin(phi), std::cos(tilt)};
                break;
            }
            case EmitterShape::Box:
                // Braces evaluate from left to right, so the three draws keep their order; the
                // direction stays +Z.
                position = {random_.Range(-0.5f, 0.5f) * shape.size.x, random_.Range(-0.5f, 0.5f) * shape.size.y,
                            random_.Range(-0.5f, 0.5f) * shape.size.z};
                break;
        }
        Particle& p = particles_[alive_++];
        // The lower bound keeps the division by lifetime in Advance() away from zero.
        p.lifetime = std::max(config_.startLifetime.Sample(random_), 1e-4f);
        const float speed = config_.startSpeed.Sample(random_);
        p.size = config_.startSize.Sample(random_);
        p.startColor = config_.startColor.Sample(random_);
        p.color = p.startColor;
        p.age = 0.0f;
        // World particles take the emitter's pose once, here, and do not follow it afterwards;
        // local ones do so through LocalToWorld().
        p.position = world ? emitterPosition + emitterRotation * position : position;
        p.velocity = (world ? emitterRotation * direction : direction) * speed;
    }
}

}  // namespace Engine::Fx
