#pragma once
// Keyframe animation of an object and its children, addressed by relative path
// ("Model/Arm"; "" is the animated object itself).
//
// Values between keys are interpolated linearly (rotations by slerp, the active flag steps).
// A key's easeOut flattens the curve as it leaves the key, its easeIn as the curve arrives at
// it, so a key with both is a smooth stop.
//
// JSON:
//   { "name": "Walk", "length": 1.2 (default: the last key), "loop": false,
//     "tracks": [ { "path": "Model/Arm", "property": "position" | "rotation" | "scale" | "active",
//                   "keys": [ { "time": 0, "value": [x, y, z] | true, "easeIn": false, "easeOut": false } ] } ] }
// Rotations are euler degrees (x, y, z) in files: x is applied first, then y, then z, about
// fixed axes (the same as glm::quat(glm::radians(degrees))).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "engine/io/Enum.h"

namespace Engine::Anim {

enum class TrackProperty : std::uint8_t { Position, Rotation, Scale, Active };
SKEIN_ENUM_NAMES(TrackProperty, {TrackProperty::Position, "position"}, {TrackProperty::Rotation, "rotation"},
                 {TrackProperty::Scale, "scale"}, {TrackProperty::Active, "active"})

struct Keyframe {
    float time = 0.0f;
    glm::vec4 value{0.0f};  // vec3 in xyz; rotation as quaternion (x, y, z, w); active as x = 0 or 1
    bool easeIn = false;
    bool easeOut = false;
};

struct Track {
    std::uint16_t path = 0;  // index into Clip::paths
    TrackProperty property = TrackProperty::Position;
    std::vector<Keyframe> keys;  // sorted by time, at least one
};

struct Clip {
    static constexpr std::size_t kMaxTracks = 4096;
    static constexpr std::size_t kMaxKeys = 100000;  // per track

    std::string name;
    float length = 0.0f;
    bool loop = false;
    std::vector<std::string> paths;
    std::vector<Track> tracks;

    // Value of `track` at `time` (already wrapped or clamped to the clip).
    static glm::vec4 Sample(const Track& track, float time);

    static Clip FromJson(const nlohmann::json& j, const std::string& file, const std::string& path = "");
};

inline glm::vec4 ToVec4(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat ToQuat(const glm::vec4& v) { return glm::quat(v.w, v.x, v.y, v.z); }
glm::quat FromEulerDegrees(const glm::vec3& degrees);

}  // namespace Engine::Anim
