#pragma once
// The "settings" of a scene file, read with the one codec by a scene load (which refuses a bad
// value) and by the render world that uses them:
//   { "sky"?: { "top"?, "bottom"? (colours), "fogStart"?, "fogEnd"? (distances) }, "letterbox"?: colour }
// What a file leaves out is left to its user's default.
#include <optional>
#include <string>

#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

namespace Engine {

struct SceneSettings {
    std::optional<glm::vec4> skyTop, skyBottom, letterbox;
    std::optional<float> fogStart, fogEnd;

    // Throws DataError naming the file and the /settings path of the first bad or unknown value.
    static SceneSettings Read(const nlohmann::json& settings, const std::string& file);
};

}  // namespace Engine
