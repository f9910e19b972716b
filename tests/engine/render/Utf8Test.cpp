/*
 * Decodes short byte strings to the end and compares the code points, with malformed input giving
 * one replacement character per rejected byte.
 */
#include "engine/render/Utf8.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Engine::Render {
namespace {

std::vector<char32_t> DecodeAll(std::string_view s) {
    std::vector<char32_t> out;
    // DecodeUtf8 moves pos on itself, so the loop ends only if it also advances on malformed
    // bytes.
    for (std::size_t pos = 0; pos < s.size();) out.push_back(DecodeUtf8(s, pos));
    return out;
}

TEST(RenderUtf8, DecodesAndReplacesMalformedInput) {
    const char32_t R = kReplacementChar;
    struct Case {
        std::string text;
        std::vector<char32_t> expected;
    };
    // Some literals are split because a hex escape takes every hex digit that follows: "\x98a"
    // would be one escape, not two characters.
    const Case cases[] = {
        {"x3", {U'x', U'3'}},
        {"\xC3\xB7" "2", {0xF7, U'2'}},            // ÷2
        {"\xC3\x97", {0xD7}},                      // ×
        {"\xE2\x98\x85", {0x2605}},                // ★
        {"\xF0\x9F\x98\x80", {0x1F600}},           // 4-byte sequence
        {"\xC3", {R}},                             // truncated at the end
        {"\xE2\x98" "a", {R, R, U'a'}},            // truncated before an ASCII byte
        {"\x80" "b", {R, U'b'}},                   // stray continuation byte
        {"\xC0\xAF", {R, R}},                      // overlong '/'
        {"\xED\xA0\x80", {R, R, R}},               // surrogate
        {"\xF4\x90\x80\x80", {R, R, R, R}},        // above U+10FFFF
        {"\xFF", {R}},
    };
    for (const auto& c : cases) EXPECT_EQ(DecodeAll(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace Engine::Render
