#pragma once
// Serialized fields of tween types, for any component that stores them: easing curves by name
// ("InOutSine"), loop types and the tween component's targets by the names of the tween file
// format ("yoyo", "position", "world", "y"), and tween values as a number (every axis) or [x, y, z].
// Include this before registering such a field.
#include <glm/vec3.hpp>

#include "engine/io/Enum.h"
#include "engine/io/FieldCodec.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenConfig.h"
#include "engine/tween/TweenSystem.h"

namespace Engine::Tweens {

SKEIN_ENUM_NAMES(LoopType, {LoopType::Restart, "restart"}, {LoopType::Yoyo, "yoyo"})
SKEIN_ENUM_NAMES(TweenTarget, {TweenTarget::Position, "position"}, {TweenTarget::Scale, "scale"},
                 {TweenTarget::Rotation, "rotation"}, {TweenTarget::Value, "value"})
SKEIN_ENUM_NAMES(TweenSpace, {TweenSpace::Local, "local"}, {TweenSpace::World, "world"})
SKEIN_ENUM_NAMES(TweenAxis, {TweenAxis::All, "all"}, {TweenAxis::X, "x"}, {TweenAxis::Y, "y"}, {TweenAxis::Z, "z"})

// A from/to value of a tween.
struct TweenValue {
    glm::vec3 value{0.0f};
};

}  // namespace Engine::Tweens

namespace Engine {

template <>
struct FieldCodec<Tweens::Ease> {
    static void Read(const Json& j, Tweens::Ease& v, ReadContext& ctx);
    static Json Write(const Tweens::Ease& v, WriteContext&);
};

template <>
struct FieldCodec<Tweens::TweenValue> {
    static void Read(const Json& j, Tweens::TweenValue& v, ReadContext& ctx);
    static Json Write(const Tweens::TweenValue& v, WriteContext& ctx);
};

}  // namespace Engine
