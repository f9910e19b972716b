#pragma once
// The code points the font atlas bakes (in this order), in the form the font subsetter reads:
// the browser build reduces its font to these (web/CMakeLists.txt reads this line).
#include <string_view>

namespace Engine::Render {

inline constexpr std::string_view kBakedCodepoints =
    "U+0020-007E,U+00A0-00FF,U+2013,U+2014,U+2022,U+2026,U+21BB,U+2212,U+25B6,U+2605";

}  // namespace Engine::Render
