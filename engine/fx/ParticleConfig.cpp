#include "engine/fx/ParticleConfig.h"

#include <algorithm>

#include "engine/fx/Random.h"
#include "engine/io/DataError.h"
#include "engine/tween/JsonFields.h"

namespace Engine::Fx {

using namespace JsonFields;

float FloatRange::Sample(Random& random) const { return min == max ? min : random.Range(min, max); }

glm::vec4 ColorSource::Sample(Random& random) const {
    switch (mode) {
        case Mode::Constant: return a;
        case Mode::Between: return a + (b - a) * random.Unit();
        case Mode::Palette:
            if (palette.empty()) return a;
            return palette[std::min(static_cast<std::size_t>(random.Unit() * static_cast<float>(palette.size())),
                                    palette.size() - 1)];
    }
    return a;
}

namespace {

FloatRange ReadRange(ObjectReader& in, std::string_view key, FloatRange fallback, float lowest) {
    const Json* j = in.Find(key);
    if (!j) return fallback;
    const std::string path = in.PathOf(key);
    FloatRange range;
    if (j->is_number()) {
        range.min = range.max = ToFloat(*j, in.File(), path);
    } else {
        ObjectReader r(*j, in.File(), path);
        range.min = r.RequireFloat("min");
        range.max = r.RequireFloat("max");
        r.RejectUnknown();
        if (range.max < range.min) r.Fail("max", "must not be below min");
    }
    if (range.min < lowest) {
        throw DataError(in.File(), path, "must be at least " + std::to_string(lowest));
    }
    return range;
}

ColorSource ReadColor(ObjectReader& in, std::string_view key) {
    ColorSource color;
    const Json* j = in.Find(key);
    if (!j) return color;
    const std::string path = in.PathOf(key);
    if (j->is_array()) {
        color.a = color.b = ToColor(*j, in.File(), path);
        return color;
    }
    ObjectReader r(*j, in.File(), path);
    if (const Json* palette = r.Find("palette")) {
        const std::string palettePath = r.PathOf("palette");
        ToArray(*palette, in.File(), palettePath);
        if (palette->empty()) r.Fail("palette", "needs at least one colour");
        for (std::size_t i = 0; i < palette->size(); ++i) {
            color.palette.push_back(ToColor((*palette)[i], in.File(), Child(palettePath, i)));
        }
        color.mode = ColorSource::Mode::Palette;
        color.a = color.b = color.palette.front();
    } else {
        color.mode = ColorSource::Mode::Between;
        color.a = ToColor(*r.Find("min", true), in.File(), r.PathOf("min"));
        color.b = ToColor(*r.Find("max", true), in.File(), r.PathOf("max"));
    }
    r.RejectUnknown();
    return color;
}

ShapeConfig ReadShape(ObjectReader& in) {
    ShapeConfig shape;
    const Json* j = in.Find("shape");
    if (!j) return shape;
    ObjectReader r(*j, in.File(), in.PathOf("shape"));
    if (const Json* type = r.Find("type", true)) {
        shape.type = static_cast<EmitterShape>(ParseName(ToString(*type, in.File(), r.PathOf("type")),
                                                         {"point", "sphere", "cone", "box"}, "emitter shape",
                                                         in.File(), r.PathOf("type")));
    }
    if (shape.type == EmitterShape::Sphere || shape.type == EmitterShape::Cone) {
        shape.radius = r.Float("radius", shape.radius);
        if (shape.radius < 0.0f) r.Fail("radius", "must not be negative");
    }
    if (shape.type == EmitterShape::Cone) {
        shape.angle = r.Float("angle", shape.angle);
        if (shape.angle < 0.0f || shape.angle > 90.0f) r.Fail("angle", "must be within 0..90 degrees");
    }
    if (shape.type == EmitterShape::Box) {
        shape.size = r.Vec3("size", shape.size);
        if (shape.size.x < 0.0f || shape.size.y < 0.0f || shape.size.z < 0.0f) r.Fail("size", "must not be negative");
    }
    r.RejectUnknown();  // also catches a field of another shape
    return shape;
}

}  // namespace

ParticleConfig ParticleConfig::FromJson(const nlohmann::json& j, const std::string& file, const std::string& path) {
    ObjectReader in(j, file, path);
    ParticleConfig c;
    c.duration = in.Float("duration", c.duration);
    if (!(c.duration > 0.0f)) in.Fail("duration", "must be above 0");
    c.looping = in.Bool("looping", c.looping);
    c.startDelay = in.Float("startDelay", c.startDelay);
    if (c.startDelay < 0.0f) in.Fail("startDelay", "must not be negative");
    c.startLifetime = ReadRange(in, "startLifetime", c.startLifetime, 0.0f);
    if (!(c.startLifetime.min > 0.0f)) in.Fail("startLifetime", "must be above 0");
    c.startSpeed = ReadRange(in, "startSpeed", c.startSpeed, -1e9f);
    c.startSize = ReadRange(in, "startSize", c.startSize, 0.0f);
    c.startColor = ReadColor(in, "startColor");
    c.gravityModifier = in.Float("gravityModifier", c.gravityModifier);
    c.rateOverTime = in.Float("rateOverTime", c.rateOverTime);
    if (c.rateOverTime < 0.0f) in.Fail("rateOverTime", "must not be negative");
    if (const Json* bursts = in.Find("bursts")) {
        const std::string burstsPath = in.PathOf("bursts");
        ToArray(*bursts, file, burstsPath);
        for (std::size_t i = 0; i < bursts->size(); ++i) {
            ObjectReader b((*bursts)[i], file, Child(burstsPath, i));
            Burst burst{b.Float("time", 0.0f), b.Int("count", 0)};
            if (burst.time < 0.0f || burst.time > c.duration) b.Fail("time", "must be within 0..duration");
            if (burst.count < 0) b.Fail("count", "must not be negative");
            b.RejectUnknown();
            c.bursts.push_back(burst);
        }
        std::stable_sort(c.bursts.begin(), c.bursts.end(), [](const Burst& x, const Burst& y) { return x.time < y.time; });
    }
    c.shape = ReadShape(in);
    if (const Json* space = in.Find("simulationSpace")) {
        c.space = static_cast<SimulationSpace>(ParseName(ToString(*space, file, in.PathOf("simulationSpace")),
                                                         {"local", "world"}, "simulation space", file,
                                                         in.PathOf("simulationSpace")));
    }
    c.playOnCreate = in.Bool("playOnCreate", c.playOnCreate);
    c.maxParticles = in.Int("maxParticles", c.maxParticles);
    if (c.maxParticles < 1 || c.maxParticles > 100000) in.Fail("maxParticles", "must be within 1..100000");
    const int seed = in.Int("seed", static_cast<int>(c.seed));
    if (seed < 0) in.Fail("seed", "must not be negative");
    c.seed = static_cast<std::uint32_t>(seed);
    c.fadeOut = in.Float("fadeOut", c.fadeOut);
    if (c.fadeOut < 0.0f || c.fadeOut > 1.0f) in.Fail("fadeOut", "must be within 0..1");
    in.RejectUnknown();
    return c;
}

}  // namespace Engine::Fx
