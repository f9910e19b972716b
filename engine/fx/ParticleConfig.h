#pragma once
// The set-up of one particle emitter, as read from a particle asset file.
//
// JSON (all fields optional):
//   { "duration": 2, "looping": true, "startDelay": 0,
//     "startLifetime": 1 | {"min": 0.5, "max": 1.5},   same for "startSpeed", "startSize"
//     "startColor": [r, g, b, a] | {"min": [...], "max": [...]} | {"palette": [[...], ...]},
//     "gravityModifier": 0,            times 9.81 downwards (world -Y)
//     "rateOverTime": 20,              particles per second
//     "bursts": [{"time": 0, "count": 30}],   time within each cycle
//     "shape": {"type": "point" | "sphere" | "cone" | "box",
//               "radius": 0.1 (sphere, cone), "angle": 25 (cone, degrees), "size": [1, 1, 1] (box)},
//     "simulationSpace": "local" | "world", "playOnCreate": true,
//     "maxParticles": 500, "seed": 1,
//     "fadeOut": 0.25 }                last fraction of a life over which alpha falls to 0
// Colours take every form of the field codec ("#rrggbb" too). Counts, rates and sizes are bounded
// (ParticleConfig::kMaxParticles...), so no set-up can allocate or emit without limit.
// Emission runs along the emitter's +Z: the cone's axis, the box's direction.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "engine/io/Enum.h"

namespace Engine::Fx {

class Random;

struct FloatRange {  // constant when min == max
    float min = 0.0f;
    float max = 0.0f;
    float Sample(Random& random) const;
};

struct ColorSource {
    enum class Mode : std::uint8_t { Constant, Between, Palette };
    Mode mode = Mode::Constant;
    glm::vec4 a{1.0f};  // the constant, or one end of the range
    glm::vec4 b{1.0f};
    std::vector<glm::vec4> palette;
    glm::vec4 Sample(Random& random) const;
};

struct Burst {
    float time = 0.0f;
    int count = 0;
};

enum class EmitterShape : std::uint8_t { Point, Sphere, Cone, Box };
enum class SimulationSpace : std::uint8_t { Local, World };
SKEIN_ENUM_NAMES(EmitterShape, {EmitterShape::Point, "point"}, {EmitterShape::Sphere, "sphere"},
                 {EmitterShape::Cone, "cone"}, {EmitterShape::Box, "box"})
SKEIN_ENUM_NAMES(SimulationSpace, {SimulationSpace::Local, "local"}, {SimulationSpace::World, "world"})

struct ShapeConfig {
    EmitterShape type = EmitterShape::Cone;
    float radius = 0.1f;
    float angle = 25.0f;  // degrees from the axis
    glm::vec3 size{1.0f};
};

struct ParticleConfig {
    static constexpr int kMaxParticles = 100000;
    static constexpr std::size_t kMaxBursts = 256;
    static constexpr std::size_t kMaxPalette = 256;

    float duration = 2.0f;
    bool looping = true;
    float startDelay = 0.0f;
    FloatRange startLifetime{1.0f, 1.0f};
    FloatRange startSpeed{2.0f, 2.0f};
    FloatRange startSize{0.2f, 0.2f};
    ColorSource startColor;
    float gravityModifier = 0.0f;
    float rateOverTime = 20.0f;
    std::vector<Burst> bursts;
    ShapeConfig shape;
    SimulationSpace space = SimulationSpace::Local;
    bool playOnCreate = true;
    int maxParticles = 500;
    std::uint32_t seed = 1;
    float fadeOut = 0.25f;

    static ParticleConfig FromJson(const nlohmann::json& j, const std::string& file, const std::string& path = "");
};

}  // namespace Engine::Fx
