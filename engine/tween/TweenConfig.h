#pragma once
// A tween described in a scene file, for the scene's tween component.
//
// JSON (every field optional except duration):
//   { "target": "position" | "scale" | "rotation" | "value",   default "position"
//     "space": "local" | "world",          position only, default "local"
//     "axis": "all" | "x" | "y" | "z",     default "all"; "value" uses x
//     "from": 0 | [x, y, z], "to": ...,    a number is used for every axis
//     "relative": false,                   true: from/to are offsets from the value at capture
//     "duration": 1, "ease": "OutQuad", "delay": 0,
//     "loops": 1 (-1 forever), "loopType": "restart" | "yoyo", "playOnCreate": true }
// Rotation is in euler degrees (x, y, z) and tweened per angle, so a spin past 180 works.
#include <cstdint>
#include <string>
#include <utility>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenSystem.h"

namespace Engine::Tweens {

enum class TweenTarget : std::uint8_t { Position, Scale, Rotation, Value };
enum class TweenSpace : std::uint8_t { Local, World };
enum class TweenAxis : std::uint8_t { All, X, Y, Z };

struct TweenConfig {
    TweenTarget target = TweenTarget::Position;
    TweenSpace space = TweenSpace::Local;
    TweenAxis axis = TweenAxis::All;
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    bool relative = false;
    float duration = 1.0f;
    Ease ease = kDefaultEase;
    float delay = 0.0f;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool playOnCreate = true;

    // Start and end values for a target that currently holds `base`: axes not tweened keep
    // the base value, relative values are added to it.
    std::pair<glm::vec3, glm::vec3> Resolve(const glm::vec3& base) const;

    static TweenConfig FromJson(const nlohmann::json& j, const std::string& file, const std::string& path);
};

}  // namespace Engine::Tweens
