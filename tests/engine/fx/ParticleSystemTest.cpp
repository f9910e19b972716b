/*
 * Drives particle systems with fixed time steps and checks emission counts, playback control,
 * motion and the ranges of start values. Most tests begin with the same looping fountain, change a
 * few settings, advance the system and then read its particles. Expected counts follow from step
 * length, burst size, rate and lifetime, so changing one of these in the shared setup shifts the
 * numbers in several tests. The fixed seed makes runs repeatable, which lets positions be compared
 * exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/fx/ParticleSystem.h"

using namespace Engine::Fx;

namespace {

const glm::vec3 kOrigin(0.0f);
// The glm::quat constructor takes w first.
const glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

// One cycle lasts 1 s and owes 15 particles: 5 from the burst and 10 by rate. The 3 s lifetime
// outlasts two cycles, so counts there are not reduced by deaths.
ParticleConfig Fountain() {
    ParticleConfig c;
    c.duration = 1.0f;
    c.looping = true;
    c.startLifetime = {3.0f, 3.0f};
    c.startSpeed = {1.0f, 2.0f};
    c.rateOverTime = 10.0f;
    c.bursts = {{0.0f, 5}};
    c.maxParticles = 1000;
    c.seed = 42;
    return c;
}

// At the default step, 10 frames make one cycle of the fountain.
void Step(ParticleSystem& system, int frames, float dt = 0.1f) {
    for (int i = 0; i < frames; ++i) system.Advance(dt, kOrigin, kIdentity);
}

// Returns a copy, so a snapshot stays valid for comparison after the system moves on.
std::vector<glm::vec3> Positions(const ParticleSystem& system) {
    std::vector<glm::vec3> out;
    for (const auto& p : system.Particles()) out.push_back(p.position);
    return out;
}

}  // namespace

TEST(ParticleSystem, EmitsBurstsAndRatePerCycle) {
    ParticleSystem system(Fountain());
    Step(system, 1);  // the burst at 0 and one rate particle
    EXPECT_EQ(system.AliveCount(), 6u);
    Step(system, 19);  // two cycles: 2 bursts, 20 by rate
    // 2 x 5 + 20 = 30 at 2.0 s; the third cycle's burst is not counted yet.
    EXPECT_EQ(system.AliveCount(), 30u);

    ParticleConfig once = Fountain();
    once.looping = false;
    once.startDelay = 0.5f;
    once.maxParticles = 8;
    ParticleSystem capped(once);
    Step(capped, 5);  // still in the delay
    EXPECT_EQ(capped.AliveCount(), 0u);
    Step(capped, 20);
    EXPECT_EQ(capped.AliveCount(), 8u);  // 15 owed, capped
    EXPECT_FALSE(capped.IsEmitting());   // one cycle only
    // Emission is over, but the oldest particles are about 2 s into their 3 s lives, and living
    // particles keep the system playing.
    EXPECT_TRUE(capped.IsPlaying());
}

TEST(ParticleSystem, PlayRestartsFromTheStartDeterministically) {
    ParticleSystem system(Fountain());
    Step(system, 7);
    const auto first = Positions(system);
    system.Play();
    EXPECT_EQ(system.AliveCount(), 0u);
    EXPECT_EQ(system.Time(), 0.0f);
    Step(system, 7);
    // Compared without tolerance: the same seed and the same steps must repeat every position bit
    // for bit, so Play has to restart the random sequence too.
    EXPECT_EQ(Positions(system), first);
    ParticleSystem copy(Fountain());
    Step(copy, 7);
    EXPECT_EQ(Positions(copy), first);
}

TEST(ParticleSystem, StopEndsEmissionAndParticlesFinishTheirLives) {
    ParticleSystem system(Fountain());
    Step(system, 5);
    const auto alive = system.AliveCount();
    system.Stop();
    EXPECT_TRUE(system.IsPlaying());
    Step(system, 5);
    EXPECT_EQ(system.AliveCount(), alive);  // nothing new, nothing dead yet
    // This makes 36 frames, or 3.6 s. The last particle was born by 0.5 s and is dead by 3.5 s.
    Step(system, 26);                        // past the 3 s lifetime
    EXPECT_EQ(system.AliveCount(), 0u);
    EXPECT_FALSE(system.IsPlaying());

    system.Play();
    // One frame gives the pause some particles to freeze; otherwise two empty lists would be
    // compared.
    Step(system, 1);
    system.Pause();
    const auto frozen = Positions(system);
    Step(system, 10);
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_EQ(Positions(system), frozen);
    system.Clear();
    EXPECT_EQ(system.AliveCount(), 0u);

    ParticleConfig idle = Fountain();
    idle.playOnCreate = false;
    ParticleSystem waiting(idle);
    // With playOnCreate off, advancing does nothing until Play is called.
    Step(waiting, 5);
    EXPECT_FALSE(waiting.IsPlaying());
    EXPECT_EQ(waiting.AliveCount(), 0u);
}

TEST(ParticleSystem, GravityFadeAndSimulationSpace) {
    ParticleConfig c = Fountain();
    c.startSpeed = {0.0f, 0.0f};
    c.gravityModifier = 1.0f;
    c.rateOverTime = 0.0f;
    c.bursts = {{0.0f, 1}};
    c.startLifetime = {1.0f, 1.0f};
    c.fadeOut = 0.5f;
    c.shape.type = EmitterShape::Point;
    c.space = SimulationSpace::World;
    ParticleSystem world(c);
    const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
    // The new particle does not age or fall in the step that spawns it, so the checks below count
    // only the second step.
    world.Advance(0.1f, {5, 0, 0}, turned);  // spawns at the emitter
    world.Advance(0.75f, {9, 0, 0}, turned);  // the emitter moved away: world particles stay
    ASSERT_EQ(world.AliveCount(), 1u);
    const Particle& p = world.Particles()[0];
    EXPECT_NEAR(p.velocity.y, -ParticleSystem::kGravity * 0.75f, 1e-4f);
    EXPECT_NEAR(p.position.x, 5.0f, 1e-5f);
    // Age 0.75 of 1 s leaves 0.25, and 0.25 / 0.5 gives alpha 0.5.
    EXPECT_NEAR(p.color.a, 0.5f, 1e-4f);  // a quarter of its life left, fading over the last half

    c.space = SimulationSpace::Local;
    ParticleSystem local(c);
    local.Advance(0.1f, {5, 0, 0}, turned);
    local.Advance(0.5f, {9, 0, 0}, turned);
    ASSERT_EQ(local.AliveCount(), 1u);
    const Particle& q = local.Particles()[0];
    // Gravity acts downwards in the world even though the emitter is rotated.
    const glm::vec3 worldVelocity = turned * q.velocity;
    EXPECT_NEAR(worldVelocity.y, -ParticleSystem::kGravity * 0.5f, 1e-4f);
    // A local particle follows its emitter to x = 9, where the world particle above stayed at 5.
    EXPECT_NEAR(local.LocalToWorld(q.position, {9, 0, 0}, turned).x, 9.0f, 1e-5f);
}

TEST(ParticleSystem, ShapesAndStartValuesStayInRange) {
    struct Case {
        EmitterShape shape;
        float radius, angle;
    };
    const Case cases[] = {{EmitterShape::Point, 0, 0},
                          {EmitterShape::Sphere, 2, 0},
                          {EmitterShape::Cone, 0, 30},
                          {EmitterShape::Cone, 1, 30},
                          {EmitterShape::Box, 0, 0}};
    for (const auto& shapeCase : cases) {
        SCOPED_TRACE(static_cast<int>(shapeCase.shape));
        ParticleConfig c = Fountain();
        c.shape = {shapeCase.shape, shapeCase.radius, shapeCase.angle, {2, 4, 6}};
        c.startSize = {0.5f, 1.0f};
        c.startColor.mode = ColorSource::Mode::Palette;
        c.startColor.palette = {{1, 0, 0, 1}, {0, 1, 0, 1}};
        // A large burst gives many random samples per shape and still fits under maxParticles.
        c.bursts = {{0.0f, 200}};
        ParticleSystem system(c);
        // The tiny step releases the burst but adds no rate particle, as 10 x 0.001 is far below
        // one.
        Step(system, 1, 0.001f);
        for (const auto& p : system.Particles()) {
            // A palette yields one of its entries unchanged, never a blend.
            ASSERT_TRUE(p.startColor == c.startColor.palette[0] || p.startColor == c.startColor.palette[1]);
            ASSERT_GE(p.size, 0.5f);
            ASSERT_LE(p.size, 1.0f);
            const float speed = glm::length(p.velocity);
            ASSERT_GE(speed, 1.0f - 1e-4f);
            ASSERT_LE(speed, 2.0f + 1e-4f);
            // The speed check above keeps this divisor away from zero.
            const glm::vec3 dir = p.velocity / speed;
            switch (shapeCase.shape) {
                case EmitterShape::Sphere: ASSERT_LE(glm::length(p.position), 2.0f + 1e-4f); break;
                case EmitterShape::Cone:
                    // The cone opens along +z and its angle is measured from that axis, so z is at
                    // least cos 30°, about 0.866. Particles start on a disc at z = 0, which
                    // shrinks to a point for radius 0.
                    ASSERT_GE(dir.z, std::cos(glm::radians(30.0f)) - 1e-4f);
                    ASSERT_NEAR(p.position.z, 0.0f, 1e-5f);
                    ASSERT_LE(glm::length(p.position), shapeCase.radius + 1e-4f);
                    break;
                case EmitterShape::Box:
                    // The box size is its full edge length around the centre: 2 allows 1 either
                    // way in x, and 6 allows 3 in z.
                    ASSERT_LE(std::abs(p.position.x), 1.0f);
                    ASSERT_LE(std::abs(p.position.z), 3.0f);
                    break;
                case EmitterShape::Point: ASSERT_EQ(p.position, glm::vec3(0.0f)); break;
            }
        }
    }
}
