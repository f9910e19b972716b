/*
 * Turns clip JSON into tracks of sorted keys and evaluates one track at a given time. FromJson
 * does the checking and conversion once: it folds repeated target paths into one list, stores each
 * value as a vec4 and turns Euler angles into quaternions. Sample relies on that layout and on the
 * key order, and checks only for a track without keys.
 */
#include "engine/anim/Clip.h"

#include <algorithm>

#include "engine/io/ObjectReader.h"

namespace Engine::Anim {

glm::quat FromEulerDegrees(const glm::vec3& degrees) { return glm::normalize(glm::quat(glm::radians(degrees))); }

glm::vec4 Clip::Sample(const Track& track, float time) {
    const auto& keys = track.keys;
    if (keys.empty()) return glm::vec4(0.0f);
    // Finds the first key strictly after time. With two keys at 1.0, a sample at 1.0 therefore
    // starts from the later one, which allows an instant jump. Before the first key and from the
    // last key on, the end values are held.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    if (track.property == TrackProperty::Active) return a.value;
    const float span = b.time - a.time;
    float u = span > 0.0f ? (time - a.time) / span : 1.0f;
    // Cubic Hermite on the fraction: slope 1 keeps it linear, slope 0 eases.
    const float m0 = a.easeOut ? 0.0f : 1.0f;
    const float m1 = b.easeIn ? 0.0f : 1.0f;
    const float u2 = u * u, u3 = u2 * u;
    // With both slopes 1 the terms cancel to plain u. With easeOut alone, u = 0.25 gives 0.15625 -
    // 0.046875 = 0.109, a slow start. The ends 0 and 1 map to themselves in each case.
    u = (u3 - 2.0f * u2 + u) * m0 + (-2.0f * u3 + 3.0f * u2) + (u3 - u2) * m1;
    if (track.property == TrackProperty::Rotation) return ToVec4(glm::slerp(ToQuat(a.value), ToQuat(b.value), u));
    return a.value + (b.value - a.value) * u;
}

Clip Clip::FromJson(const nlohmann::json& j, const std::string& file, const std::string& path) {
    ReadContext ctx;
    ctx.file = file;
    ObjectReader in(j, ctx, JsonPath(path));
    Clip clip;
    clip.name = in.Get<std::string>("name", "");
    clip.loop = in.Get("loop", false);
    float lastKey = 0.0f;
    if (const Json* tracks = in.List("tracks", kMaxTracks)) {
        for (std::size_t t = 0; t < tracks->size(); ++t) {
            ObjectReader tr((*tracks)[t], ctx, in.PathOf("tracks") / t);
            const std::string target = tr.Get<std::string>("path", "");
            Track track;
            track.property = tr.Require<TrackProperty>("property");
            auto found = std::find(clip.paths.begin(), clip.paths.end(), target);
            if (found == clip.paths.end()) {
                clip.paths.push_back(target);
                found = clip.paths.end() - 1;
            }
            // Each track adds at most one path and kMaxTracks is 4096, so the index fits in 16
            // bits.
            track.path = static_cast<std::uint16_t>(found - clip.paths.begin());
            for (const Track& other : clip.tracks) {
                if (other.path == track.path && other.property == track.property) {
                    tr.Fail("property", "a second track for the same path and property");
                }
            }
            const Json* keys = tr.List("keys", kMaxKeys);
            if (!keys || keys->empty()) tr.Fail("keys", "needs at least one key");
            for (std::size_t k = 0; k < keys->size(); ++k) {
                ObjectReader kr((*keys)[k], ctx, tr.PathOf("keys") / k);
                Keyframe key;
                key.time = kr.Require<float>("time", AtLeast{0});
                if (!track.keys.empty() && key.time < track.keys.back().time) kr.Fail("time", "keys must be in time order");
                switch (track.property) {
                    case TrackProperty::Position:
                    case TrackProperty::Scale: key.value = glm::vec4(kr.Require<glm::vec3>("value"), 0.0f); break;
                    case TrackProperty::Rotation: key.value = ToVec4(FromEulerDegrees(kr.Require<glm::vec3>("value"))); break;
                    case TrackProperty::Active: key.value = glm::vec4(kr.Require<bool>("value") ? 1.0f : 0.0f); break;
                }
                key.easeIn = kr.Get("easeIn", false);
                key.easeOut = kr.Get("easeOut", false);
                kr.RejectUnknown();
                track.keys.push_back(key);
            }
            // Consecutive rotations take the short way between neighbours.
            for (std::size_t k = 1; track.property == TrackProperty::Rotation && k < track.keys.size(); ++k) {
                // q and -q are the same rotation, so the sign can be chosen freely. The loop runs
                // forward because each key must be compared with a neighbour whose sign is already
                // settled.
                if (glm::dot(track.keys[k - 1].value, track.keys[k].value) < 0.0f) track.keys[k].value = -track.keys[k].value;
            }
            lastKey = std::max(lastKey, track.keys.back().time);
            tr.RejectUnknown();
            clip.tracks.push_back(std::move(track));
        }
    }
    // The length may exceed the last key: keys ending at 1.0 with length 1.5 hold their last value
    // for half a second. Without tracks the default is 0.
    clip.length = in.Get("length", lastKey);
    if (clip.length < lastKey) in.Fail("length", "shorter than the last key");
    in.RejectUnknown();
    return clip;
}

}  // namespace Engine::Anim
