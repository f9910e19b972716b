/*
 * Decodes one code point per call: the lead byte gives the length, each continuation byte adds six
 * bits, and the caller's `pos` is the only state carried between calls.
 */
#include "engine/render/Utf8.h"

namespace Engine::Render {

char32_t DecodeUtf8(std::string_view text, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    int length;
    char32_t cp;
    char32_t minimum;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1Fu, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0Fu, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07u, minimum = 0x10000;
    } else {
        ++pos;
        return kReplacementChar;
    }
    // Must come before the loop, because byte() indexes the text without a bounds check.
    if (pos + static_cast<std::size_t>(length) > text.size()) {
        ++pos;
        return kReplacementChar;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char c = byte(pos + static_cast<std::size_t>(i));
        if ((c & 0xC0) != 0x80) {
            ++pos;
            return kReplacementChar;
        }
        // For example E2 82 AC starts with cp = 0x2, then becomes 0x82 and finally 0x20AC, which
        // passes the three-byte minimum of 0x800.
        cp = (cp << 6) | (c & 0x3Fu);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kReplacementChar;
    }
    pos += static_cast<std::size_t>(length);
    return cp;
}

}  // namespace Engine::Render
