#pragma once
// Easing curves: map a normalised time 0..1 to an eased fraction (0 at 0, 1 at 1; back and
// elastic overshoot in between). Names in data files are the enumerator names ("InOutBounce").
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::Tweens {

enum class Ease : std::uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// The ease used when a tween or a data file does not name one.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// t is clamped to 0..1; Evaluate(e, 0) == 0 and Evaluate(e, 1) == 1 for every curve.
float Evaluate(Ease ease, float t);

std::string_view EaseName(Ease ease);
std::optional<Ease> TryParseEase(std::string_view name);
// Throws DataError naming file and path, listing the accepted names, for an unknown name.
Ease ParseEase(std::string_view name, const std::string& file, const std::string& path);

}  // namespace Engine::Tweens
