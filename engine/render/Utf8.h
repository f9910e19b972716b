#pragma once
// Minimal UTF-8 decoding for text drawing.
#include <cstddef>
#include <string_view>

namespace Engine::Render {

inline constexpr char32_t kReplacementChar = 0xFFFD;

// Decodes the code point starting at `pos` and advances `pos` past it. Malformed, overlong or
// truncated sequences and surrogates decode as kReplacementChar and advance by one byte, so
// decoding always terminates. Precondition: pos < text.size().
char32_t DecodeUtf8(std::string_view text, std::size_t& pos);

}  // namespace Engine::Render
