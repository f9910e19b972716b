/*
 * Fills the struct from the settings JSON: a key that is present is read and checked, and a key
 * that is absent leaves its optional empty.
 */
#include "engine/io/SceneSettings.h"

#include <nlohmann/json.hpp>

#include "engine/io/ObjectReader.h"

namespace Engine {

namespace {

template <class T>
void ReadOptional(ObjectReader& in, std::string_view key, std::optional<T>& out, const Limit& limit = {}) {
    // `out` is not touched without the key, so a fog distance left out stays distinct from one
    // written as 0.
    if (in.Has(key)) out = in.Require<T>(key, limit);
}

}  // namespace

SceneSettings SceneSettings::Read(const nlohmann::json& settings, const std::string& file) {
    SceneSettings s;
    ReadContext ctx;
    ctx.file = file;
    ObjectReader in(settings, ctx, JsonPath() / "settings");
    if (in.Has("sky")) {
        ObjectReader sky = in.Object("sky");
        ReadOptional(sky, "top", s.skyTop);
        ReadOptional(sky, "bottom", s.skyBottom);
        ReadOptional(sky, "fogStart", s.fogStart, AtLeast{0});
        ReadOptional(sky, "fogEnd", s.fogEnd, AtLeast{0});
        sky.RejectUnknown();
    }
    ReadOptional(in, "letterbox", s.letterbox);
    in.RejectUnknown();
    return s;
}

}  // namespace Engine
