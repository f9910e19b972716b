/*
 * Converts easing curves and tween values between JSON and their in-memory types. Input of the
 * wrong kind raises a FieldError that says what was expected.
 */
#include "engine/tween/components/TweenFields.h"

namespace Engine {

void FieldCodec<Tweens::Ease>::Read(const Json& j, Tweens::Ease& v, ReadContext&) {
    if (!j.is_string()) throw FieldError{"expected an ease name, got " + std::string(j.type_name())};
    const std::string name = j.get<std::string>();
    // v is assigned only after the name parses, so an unknown name leaves it unchanged.
    if (auto ease = Tweens::TryParseEase(name)) {
        v = *ease;
        return;
    }
    // Built only on failure, so that the message can list the accepted names.
    std::string names;
    for (int i = 0; i < Tweens::kEaseCount; ++i) {
        names += (i ? ", " : "") + std::string(Tweens::EaseName(static_cast<Tweens::Ease>(i)));
    }
    throw FieldError{"unknown ease '" + name + "' (one of: " + names + ")"};
}

Json FieldCodec<Tweens::Ease>::Write(const Tweens::Ease& v, WriteContext&) { return std::string(Tweens::EaseName(v)); }

void FieldCodec<Tweens::TweenValue>::Read(const Json& j, Tweens::TweenValue& v, ReadContext& ctx) {
    if (j.is_number()) {
        float f = 0.0f;
        FieldCodec<float>::Read(j, f, ctx);  // finite and representable, as every number
        // A single number fills all three axes: 2 becomes (2, 2, 2).
        v.value = glm::vec3(f);
        return;
    }
    if (!j.is_array()) throw FieldError{"expected a number or [x, y, z], got " + std::string(j.type_name())};
    FieldCodec<glm::vec3>::Read(j, v.value, ctx);
}

// The number shorthand is not remembered, so a value read as 2 is written as a vector with three
// equal components.
Json FieldCodec<Tweens::TweenValue>::Write(const Tweens::TweenValue& v, WriteContext& ctx) {
    return FieldCodec<glm::vec3>::Write(v.value, ctx);
}

}  // namespace Engine
