/*
 * Computes easing curves from closed formulas and converts between curves and their names.
 * Evaluate() settles both ends first, so the formulas see only times strictly between 0 and 1. The
 * name functions share one table indexed by the enumerator's value, which ties the table's order
 * to the enum.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>
#include <numbers>

#include "engine/io/DataError.h"

namespace Engine::Tweens {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Must stay in enumerator order, because EaseName() indexes it with the enum value and
// TryParseEase() casts the index back. A missing entry would still compile and leave an empty name
// at the end.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InBack", "OutBack", "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce",
};

// Four parabolas joined where they reach 1. Since n1 equals d1 squared, the first arc is exactly 1
// at t = 1 / d1. The later arcs are shifted to their own low points, 0.75, 0.9375 and 0.984375.
// For t = 0.5 the second arc applies: 0.5 - 0.5455 = -0.0455, squared and scaled to 0.0156, giving
// 0.7656.
float OutBounce(float t) {
    constexpr float n1 = 7.5625f;
    constexpr float d1 = 2.75f;
    if (t < 1.0f / d1) return n1 * t * t;
    if (t < 2.0f / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

// In-out from a power curve: accelerates to the half, decelerates after.
float InOutPow(float t, float power) {
    // The factor makes both halves meet at 0.5 for any power. With power 2, t = 0.25 gives 2 *
    // 0.0625 = 0.125 and t = 0.75 gives 1 - 0.25 / 2 = 0.875.
    return t < 0.5f ? std::pow(2.0f, power - 1.0f) * std::pow(t, power)
                    : 1.0f - std::pow(-2.0f * t + 2.0f, power) / 2.0f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    if (!(t > 0.0f)) return 0.0f;  // also maps NaN to the start
    // The exact end matters because some formulas only come close: OutExpo would give 1 - 2^-10,
    // about 0.999, at t = 1.
    if (t >= 1.0f) return 1.0f;
    constexpr float c1 = 1.70158f;
    constexpr float c2 = c1 * 1.525f;
    // One more than c1, so that InBack ends at c3 - c1 = 1.
    constexpr float c3 = c1 + 1.0f;
    constexpr float c4 = 2.0f * kPi / 3.0f;
    constexpr float c5 = 2.0f * kPi / 4.5f;
    // Lies between -1 and 0, so the Out curves subtract even powers and add odd ones: at t = 0.5
    // OutQuad is 1 - 0.25 = 0.75 and OutCubic is 1 - 0.125 = 0.875.
    const float u = t - 1.0f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine: return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1.0f - u * u;
        case Ease::InOutQuad: return InOutPow(t, 2.0f);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1.0f + u * u * u;
        case Ease::InOutCubic: return InOutPow(t, 3.0f);
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: return 1.0f - u * u * u * u;
        case Ease::InOutQuart: return InOutPow(t, 4.0f);
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: return 1.0f + u * u * u * u * u;
        case Ease::InOutQuint: return InOutPow(t, 5.0f);
        case Ease::InExpo: return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: return std::sqrt(1.0f - u * u);
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
        // Dips below 0 early on: t = 0.5 gives 0.338 - 0.425, about -0.088.
        case Ease::InBack: return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack: return 1.0f + c3 * u * u * u + c1 * u * u;
        case Ease::InOutBack:
            return t < 0.5f ? (4.0f * t * t * ((c2 + 1.0f) * 2.0f * t - c2)) / 2.0f
                            : (std::pow(2.0f * t - 2.0f, 2.0f) * ((c2 + 1.0f) * (2.0f * t - 2.0f) + c2) + 2.0f) / 2.0f;
        // In the elastic curves the power of two sets the size of the swing and the sine its
        // rhythm. The phase offsets place a sine peak at the end of the curve, or at the middle
        // for InOutElastic, where both halves give 0.5.
        case Ease::InElastic:
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * c4);
        case Ease::OutElastic:
            return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * c4) + 1.0f;
        case Ease::InOutElastic:
            return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c5)) / 2.0f
                            : (std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c5)) / 2.0f + 1.0f;
        // InBounce is OutBounce turned round in time and value: t = 0.5 gives 1 - 0.7656 = 0.2344.
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value that is no enumerator, such as a cast integer; it is treated as
    // linear, which matches the fallback in EaseName().
    return t;
}

std::string_view EaseName(Ease ease) {
    const auto index = static_cast<std::size_t>(ease);
    return index < kNames.size() ? kNames[index] : std::string_view("Linear");
}

// The match is exact and case-sensitive.
std::optional<Ease> TryParseEase(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<Ease>(i);
    }
    return std::nullopt;
}

Ease ParseEase(std::string_view name, const std::string& file, const std::string& path) {
    if (auto ease = TryParseEase(name)) return *ease;
    std::string message = "unknown ease \"" + std::string(name) + "\" (expected one of";
    for (std::string_view known : kNames) message += " " + std::string(known);
    throw DataError(file, path, message + ")");
}

}  // namespace Engine::Tweens
