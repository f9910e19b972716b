/*
 * Turns a JSON object into a tween description, and a description into concrete start and end
 * values. FromJson falls back to the struct's defaults or a literal for absent optional fields,
 * range-checks the numbers and then rejects leftover keys. Resolve takes the value the target
 * holds now, so one config can serve different starting points.
 */
#include "engine/tween/TweenConfig.h"

#include "engine/io/ObjectReader.h"

namespace Engine::Tweens {

std::pair<glm::vec3, glm::vec3> TweenConfig::Resolve(const glm::vec3& base) const {
    glm::vec3 start = relative ? base + from : from;
    glm::vec3 end = relative ? base + to : to;
    // Relies on the enum order: All gives -1, and X, Y, Z give 0, 1, 2. Value ignores axis and
    // uses component 0. With base (1, 2, 3), axis Y, from 0 and to 5, the result runs from (1, 0,
    // 3) to (1, 5, 3).
    const int only = target == TweenTarget::Value ? 0 : static_cast<int>(axis) - 1;
    if (only >= 0) {
        for (int i = 0; i < 3; ++i) {
            if (i == only) continue;
            start[i] = base[i];
            end[i] = base[i];
        }
    }
    return {start, end};
}

namespace {

// The names of the tween file format (the same as the tween component's fields).
constexpr EnumName<TweenTarget> kTargets[] = {{TweenTarget::Position, "position"}, {TweenTarget::Scale, "scale"},
                                              {TweenTarget::Rotation, "rotation"}, {TweenTarget::Value, "value"}};
constexpr EnumName<TweenSpace> kSpaces[] = {{TweenSpace::Local, "local"}, {TweenSpace::World, "world"}};
constexpr EnumName<TweenAxis> kAxes[] = {
    {TweenAxis::All, "all"}, {TweenAxis::X, "x"}, {TweenAxis::Y, "y"}, {TweenAxis::Z, "z"}};
constexpr EnumName<LoopType> kLoopTypes[] = {{LoopType::Restart, "restart"}, {LoopType::Yoyo, "yoyo"}};

}  // namespace

TweenConfig TweenConfig::FromJson(const nlohmann::json& j, const std::string& file, const std::string& path) {
    ReadContext ctx;
    ctx.file = file;
    ObjectReader in(j, ctx, JsonPath(path));
    TweenConfig config;
    config.target = in.Name<TweenTarget>("target", config.target, kTargets);
    config.space = in.Name<TweenSpace>("space", config.space, kSpaces);
    config.axis = in.Name<TweenAxis>("axis", config.axis, kAxes);
    // A number is used for every axis.
    const auto readValue = [&](std::string_view key) -> glm::vec3 {
        const Json* v = in.Find(key);
        // An absent key falls through to the zero vector below.
        if (v && v->is_number()) return glm::vec3(in.Get<float>(key, 0.0f));
        return in.Get(key, glm::vec3(0.0f));
    };
    config.from = readValue("from");
    config.to = readValue("to");
    config.relative = in.Get("relative", false);
    config.duration = in.Require<float>("duration", AtLeast{0});
    if (in.Has("ease")) {
        config.ease = ParseEase(in.Require<std::string>("ease"), file, in.PathOf("ease").ToString());
    }
    config.delay = in.Get("delay", 0.0f, AtLeast{0});
    config.loops = in.Get("loops", 1, AtLeast{-1});
    // The range check above still admits 0, which would mean no cycles.
    if (config.loops == 0) in.Fail("loops", "must be -1 (forever) or at least 1");
    config.loopType = in.Name<LoopType>("loopType", config.loopType, kLoopTypes);
    config.playOnCreate = in.Get("playOnCreate", true);
    // Comes after the last read, so that each key asked for above counts as known.
    in.RejectUnknown();
    return config;
}

}  // namespace Engine::Tweens
