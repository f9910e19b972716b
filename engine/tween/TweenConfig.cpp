#include "engine/tween/TweenConfig.h"

#include "engine/io/DataError.h"
#include "engine/tween/JsonFields.h"

namespace Engine::Tweens {

std::pair<glm::vec3, glm::vec3> TweenConfig::Resolve(const glm::vec3& base) const {
    glm::vec3 start = relative ? base + from : from;
    glm::vec3 end = relative ? base + to : to;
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

TweenConfig TweenConfig::FromJson(const nlohmann::json& j, const std::string& file, const std::string& path) {
    using namespace JsonFields;
    ObjectReader in(j, file, path);
    TweenConfig config;
    if (const Json* v = in.Find("target")) {
        config.target = static_cast<TweenTarget>(ParseName(ToString(*v, file, in.PathOf("target")),
                                                           {"position", "scale", "rotation", "value"}, "target",
                                                           file, in.PathOf("target")));
    }
    if (const Json* v = in.Find("space")) {
        config.space = static_cast<TweenSpace>(
            ParseName(ToString(*v, file, in.PathOf("space")), {"local", "world"}, "space", file, in.PathOf("space")));
    }
    if (const Json* v = in.Find("axis")) {
        config.axis = static_cast<TweenAxis>(
            ParseName(ToString(*v, file, in.PathOf("axis")), {"all", "x", "y", "z"}, "axis", file, in.PathOf("axis")));
    }
    const auto readValue = [&](std::string_view key) -> glm::vec3 {
        const Json* v = in.Find(key);
        if (!v) return glm::vec3(0.0f);
        if (v->is_number()) return glm::vec3(ToFloat(*v, file, in.PathOf(key)));
        return ToVec3(*v, file, in.PathOf(key));
    };
    config.from = readValue("from");
    config.to = readValue("to");
    config.relative = in.Bool("relative", false);
    config.duration = in.RequireFloat("duration");
    if (config.duration < 0.0f) in.Fail("duration", "must not be negative");
    if (const Json* v = in.Find("ease")) config.ease = ParseEase(ToString(*v, file, in.PathOf("ease")), file, in.PathOf("ease"));
    config.delay = in.Float("delay", 0.0f);
    if (config.delay < 0.0f) in.Fail("delay", "must not be negative");
    config.loops = in.Int("loops", 1);
    if (config.loops < -1 || config.loops == 0) in.Fail("loops", "must be -1 (forever) or at least 1");
    if (const Json* v = in.Find("loopType")) {
        config.loopType = static_cast<LoopType>(ParseName(ToString(*v, file, in.PathOf("loopType")),
                                                          {"restart", "yoyo"}, "loop type", file, in.PathOf("loopType")));
    }
    config.playOnCreate = in.Bool("playOnCreate", true);
    in.RejectUnknown();
    return config;
}

}  // namespace Engine::Tweens
