/*
 * Helpers for the window commands: the text shown without a display, strict parsing of a size, and
 * the choice between a tape's size and a fallback.
 */
#include "engine/host/WindowOptions.h"

#include <charconv>

#include "engine/input/Tape.h"

namespace Engine {

std::string NoDisplayMessage(std::string_view command) {
    return "skein " + std::string(command) +
           ": no display to open a window on (DISPLAY / WAYLAND_DISPLAY unset or not answering); run it under a "
           "virtual display with `xvfb-run -a skein " +
           std::string(command) + " ...`" + (command == "shot" ? ", or without any display with `skein sim`" : ", or without a window with `skein sim` (pictures: `skein shot`)");
}

std::optional<glm::ivec2> ParseWindowSize(std::string_view text) {
    const auto x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    int w = 0, h = 0;
    const auto a = text.substr(0, x), b = text.substr(x + 1);
    const auto ra = std::from_chars(a.data(), a.data() + a.size(), w);
    const auto rb = std::from_chars(b.data(), b.data() + b.size(), h);
    // Both numbers must use up their whole text. "540x960" splits into 540 and 960, while "540x",
    // "540x960px" and "1x2x3" fail, as does a number too large for int. A minus sign parses, and
    // the range check below rejects it.
    if (a.empty() || b.empty() || ra.ec != std::errc() || rb.ec != std::errc() || ra.ptr != a.data() + a.size() ||
        rb.ptr != b.data() + b.size())
        return std::nullopt;
    if (w < 1 || h < 1 || w > 8192 || h > 8192) return std::nullopt;
    return glm::ivec2(w, h);
}

// Loads the whole tape just for its size; a missing size, or one with a side of 0 or less, gives
// the fallback.
glm::ivec2 LogicalWindowSize(const std::optional<std::filesystem::path>& tape, glm::ivec2 fallback) {
    if (tape) {
        const Input::Tape t = Input::Tape::Load(*tape);
        if (t.size && t.size->x > 0 && t.size->y > 0) return *t.size;
    }
    return fallback;
}

}  // namespace Engine
