/*
 * Reads a particle effect's settings from JSON and draws random start values from them. FromJson
 * goes through the keys with an ObjectReader, keeps the struct's default for a key that is absent
 * and checks numbers against limits as they are read. Ranges, colours and the shape have helpers
 * of their own, since they accept several forms or depend on a chosen type. Sample later turns a
 * range or colour source into one value.
 */
#include "engine/fx/ParticleConfig.h"

#include <algorithm>

#include "engine/fx/Random.h"
#include "engine/io/ObjectReader.h"

namespace Engine::Fx {

// Equal bounds return without a draw, leaving the generator's state untouched.
float FloatRange::Sample(Random& random) const { return min == max ? min : random.Range(min, max); }

glm::vec4 ColorSource::Sample(Random& random) const {
    switch (mode) {
        case Mode::Constant: return a;
        // One draw serves all four channels, so the result lies on the straight line between the
        // two colours.
        case Mode::Between: return a + (b - a) * random.Unit();
        case Mode::Palette:
            if (palette.empty()) return a;
            // Scales the draw to an index: with 4 colours, 0.6 gives 2.4 and so entry 2. The cap
            // keeps a product that reaches the size itself on the last entry.
            return palette[std::min(static_cast<std::size_t>(random.Unit() * static_cast<float>(palette.size())),
                                    palette.size() - 1)];
    }
    return a;
}

namespace {

// Generous bounds that keep every product of the simulation finite.
constexpr double kMaxSpeed = 1e4;
constexpr double kMaxSize = 1e4;
constexpr double kMaxRate = 1e5;

// A number (constant) or {"min", "max"}, each within `limit`.
FloatRange ReadRange(ObjectReader& in, std::string_view key, FloatRange fallback, const Limit& limit) {
    const Json* j = in.Find(key);
    if (!j) return fallback;
    if (j->is_number()) {
        const float v = ReadValue<float>(*j, in.Context(), in.PathOf(key), limit);
        return {v, v};
    }
    ObjectReader r = in.Object(key);
    FloatRange range{r.Require<float>("min", limit), r.Require<float>("max", limit)};
    r.RejectUnknown();
    if (range.max < range.min) r.Fail("max", "must not be below min");
    return range;
}

// A plain colour, a palette or a min and max pair selects the mode; an absent key gives the
// default source. A present palette takes precedence, and "min" or "max" beside it is left for
// RejectUnknown.
ColorSource ReadColor(ObjectReader& in, std::string_view key) {
    ColorSource color;
    const Json* j = in.Find(key);
    if (!j) return color;
    if (!j->is_object()) {
        color.a = color.b = ReadValue<glm::vec4>(*j, in.Context(), in.PathOf(key));
        return color;
    }
    ObjectReader r = in.Object(key);
    if (const Json* palette = r.List("palette", ParticleConfig::kMaxPalette)) {
        if (palette->empty()) r.Fail("palette", "needs at least one colour");
        for (std::size_t i = 0; i < palette->size(); ++i) {
            color.palette.push_back(ReadValue<glm::vec4>((*palette)[i], r.Context(), r.PathOf("palette") / i));
        }
        color.mode = ColorSource::Mode::Palette;
        // Gives `a` and `b` a real colour as well, for code that reads them without looking at the
        // mode.
        color.a = color.b = color.palette.front();
    } else {
        color.mode = ColorSource::Mode::Between;
        color.a = r.Require<glm::vec4>("min");
        color.b = r.Require<glm::vec4>("max");
    }
    r.RejectUnknown();
    return color;
}

// The type is required once a shape is given, and it decides which other keys are read.
ShapeConfig ReadShape(ObjectReader& in) {
    ShapeConfig shape;
    if (!in.Has("shape")) return shape;
    ObjectReader r = in.Object("shape");
    shape.type = r.Require<EmitterShape>("type");
    if (shape.type == EmitterShape::Sphere || shape.type == EmitterShape::Cone) {
        shape.radius = r.Get("radius", shape.radius, Range{0, kMaxSize});
    }
    if (shape.type == EmitterShape::Cone) shape.angle = r.Get("angle", shape.angle, Range{0, 90});
    if (shape.type == EmitterShape::Box) shape.size = r.Get("size", shape.size, Range{0, kMaxSize});
    r.RejectUnknown();  // also catches a field of another shape
    return shape;
}

}  // namespace

ParticleConfig ParticleConfig::FromJson(const nlohmann::json& j, const std::string& file, const std::string& path) {
    ReadContext ctx;
    ctx.file = file;
    ObjectReader in(j, ctx, JsonPath(path));
    ParticleConfig c;
    // Read before the bursts, whose times are limited to 0 up to this duration: with a duration of
    // 2, a burst at 2 is accepted and one at 2.5 is not.
    c.duration = in.Get("duration", c.duration, Above{0});
    c.looping = in.Get("looping", c.looping);
    c.startDelay = in.Get("startDelay", c.startDelay, AtLeast{0});
    // Unlike speed and size, a lifetime of zero is refused.
    c.startLifetime = ReadRange(in, "startLifetime", c.startLifetime, Above{0});
    c.startSpeed = ReadRange(in, "startSpeed", c.startSpeed, Range{-kMaxSpeed, kMaxSpeed});
    c.startSize = ReadRange(in, "startSize", c.startSize, Range{0, kMaxSize});
    c.startColor = ReadColor(in, "startColor");
    c.gravityModifier = in.Get("gravityModifier", c.gravityModifier, Range{-kMaxSpeed, kMaxSpeed});
    c.rateOverTime = in.Get("rateOverTime", c.rateOverTime, Range{0, kMaxRate});
    if (const Json* bursts = in.List("bursts", kMaxBursts)) {
        for (std::size_t i = 0; i < bursts->size(); ++i) {
            ObjectReader b((*bursts)[i], ctx, in.PathOf("bursts") / i);
            const float time = b.Get("time", 0.0f, Range{0, c.duration});
            c.bursts.push_back(Burst{time, b.Get("count", 0, Range{0, kMaxParticles})});
            b.RejectUnknown();
        }
        // Orders bursts by time whatever their order in the file; the stable sort keeps bursts at
        // the same time in file order.
        std::stable_sort(c.bursts.begin(), c.bursts.end(), [](const Burst& x, const Burst& y) { return x.time < y.time; });
    }
    c.shape = ReadShape(in);
    c.space = in.Get("simulationSpace", c.space);
    c.playOnCreate = in.Get("playOnCreate", c.playOnCreate);
    c.maxParticles = in.Get("maxParticles", c.maxParticles, Range{1, kMaxParticles});
    c.seed = in.Get("seed", c.seed);
    c.fadeOut = in.Get("fadeOut", c.fadeOut, Range{0, 1});
    // Comes after the last read, since a key not asked for by then counts as unknown.
    in.RejectUnknown();
    return c;
}

}  // namespace Engine::Fx
