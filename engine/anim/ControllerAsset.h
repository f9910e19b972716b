#pragma once
// An animation controller asset: parameters, states playing clips and the transitions between
// them. Shared by every controller instance that uses it.
//
// JSON:
//   { "parameters": [ { "name": "FlyBool", "type": "trigger" | "bool" | "float" | "int", "default": false } ],
//     "states": [ { "name": "Idle", "clip": "clips/idle.json" | { inline clip } (optional),
//                   "speed": 1, "loop": <the clip's> } ],
//     "defaultState": "Idle",                    default: the first state
//     "transitions": [ { "from": "Idle" | "anyState": true, "to": "Walk",
//                        "conditions": [ { "parameter": "WalkTrigger" },
//                                        { "parameter": "FlyBool", "mode": "if" | "ifNot" },
//                                        { "parameter": "Speed", "mode": "greater" | "less" | "equals" | "notEqual",
//                                          "threshold": 0.5 } ],
//                        "exitTime": 0.9 (normalised, optional), "duration": 0,
//                        "canTransitionToSelf": false (any-state transitions) } ] }
// Transitions are tried in order, any-state ones first; the first whose conditions all hold
// (and whose exit time is reached) fires. Switching is immediate; "duration" is kept for a
// later cross-fade.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Clip.h"
#include "engine/io/Enum.h"

namespace Engine::Anim {

enum class ParameterKind : std::uint8_t { Trigger, Bool, Float, Int };
enum class ConditionMode : std::uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };
SKEIN_ENUM_NAMES(ParameterKind, {ParameterKind::Trigger, "trigger"}, {ParameterKind::Bool, "bool"},
                 {ParameterKind::Float, "float"}, {ParameterKind::Int, "int"})
SKEIN_ENUM_NAMES(ConditionMode, {ConditionMode::If, "if"}, {ConditionMode::IfNot, "ifNot"},
                 {ConditionMode::Greater, "greater"}, {ConditionMode::Less, "less"},
                 {ConditionMode::Equals, "equals"}, {ConditionMode::NotEqual, "notEqual"})

struct ParameterValue {
    bool b = false;  // bools and triggers
    int i = 0;
    float f = 0.0f;
};

struct ParameterDef {
    std::string name;
    int id = 0;  // StringToHash(name)
    ParameterKind kind = ParameterKind::Trigger;
    ParameterValue defaultValue;
};

struct Condition {
    int parameter = 0;  // index into parameters
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;
};

struct StateDef {
    std::string name;
    std::shared_ptr<const Clip> clip;  // may be empty
    float speed = 1.0f;
    bool loop = false;
    std::vector<std::uint16_t> trackPaths;  // per clip track: index into ControllerAsset::paths
};

struct TransitionDef {
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = 0;
    std::vector<Condition> conditions;
    bool hasExitTime = false;
    float exitTime = 0.0f;
    float duration = 0.0f;
    bool canTransitionToSelf = false;
};

// Turns a clip reference of a state ("clips/walk.json") into the shared clip; may throw
// DataError for a bad clip file. Returning null reports the clip as missing.
using ClipLoader = std::function<std::shared_ptr<const Clip>(const std::string& reference)>;

class ControllerAsset {
public:
    std::vector<ParameterDef> parameters;
    std::vector<StateDef> states;
    std::vector<TransitionDef> transitions;  // any-state ones first, then file order
    int defaultState = 0;
    std::vector<std::string> paths;  // every path animated by any state's clip

    int FindParameter(int id) const;  // index or -1
    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;
    std::size_t MaxTracks() const { return maxTracks_; }

    // Builds the path table and per-state track mapping; call after filling the fields by hand.
    void Finalize();

    static ControllerAsset FromJson(const nlohmann::json& j, const std::string& file, const ClipLoader& loader = {});

private:
    std::size_t maxTracks_ = 0;
};

}  // namespace Engine::Anim
