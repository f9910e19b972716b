/*
 * Checks that JsonDocument reads text just as the JSON type used by the codecs represents it, and
 * that bad text is refused with its file, line and column. Parse builds a document from text and
 * From builds one from a value in memory; ToJson turns either back into that JSON type for
 * comparison.
 */
#include <gtest/gtest.h>

#include "engine/io/DataError.h"
#include "engine/io/JsonDocument.h"

namespace {

using Engine::JsonDocument;
using Json = nlohmann::json;

// What a file reads as, in the codec's form: the document must agree with the JSON type the
// codecs read (member order, repeated keys, number kinds, escapes).
TEST(JsonDocument, ReadsAsTheCodecsJson) {
    const std::pair<std::string, Json> cases[] = {
        {R"({"b": 1, "a": 2, "b": 3})", Json{{"a", 2}, {"b", 3}}},
        {"\xEF\xBB\xBF [true, false, null]", Json::array({true, false, nullptr})},
        {R"([-5, 18446744073709551615, 18446744073709551616, -9223372036854775809, 2.5e-3, 1e-400, -0])",
         Json::array({-5, 18446744073709551615ull, 18446744073709551616.0, -9223372036854775809.0, 0.0025, 0.0, 0})},
        {R"(["a\"\\\/\b\f\n\r\t", "\u00e9\ud83d\ude00", "é"])", Json::array({"a\"\\/\b\f\n\r\t", "é😀", "é"})},
    };
    for (const auto& [text, expected] : cases) {
        const Json read = Engine::ToJson(JsonDocument::Parse(text, "a.json").Root());
        EXPECT_EQ(read, expected) << text;
        // Equality treats 5 and 5.0 as the same, so the kind of each number needs its own check.
        // The condition picks out the one case that starts with a number.
        if (read.is_array() && read.size() > 2 && read[0].is_number()) {
            EXPECT_TRUE(read[0].is_number_integer() && !read[0].is_number_unsigned());
            EXPECT_TRUE(read[1].is_number_unsigned());
            EXPECT_TRUE(read[2].is_number_float());
        }
    }
}

TEST(JsonDocument, RefusesMalformedTextWithTheFileAndPlace) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "a.json: malformed JSON: syntax error at line 1, column 1: expected a value"},
        {"{\"a\": 1,\n \"b\" 2}", "a.json: malformed JSON: syntax error at line 2, column 6: expected ':'"},
        {"[1] [2]", "a.json: malformed JSON: syntax error at line 1, column 5: unexpected text"},
        {"[01]", "a.json: malformed JSON: syntax error at line 1, column 3: expected ',' or ']'"},
        {"[1.]", "a.json: malformed JSON: syntax error at line 1, column 4: expected a digit"},
        {"[\"\xC3\x28\"]", "a.json: malformed JSON: syntax error at line 1, column 3: ill-formed UTF-8"},
        {"[\"\ttab\"]", "a.json: malformed JSON: syntax error at line 1, column 3: control character"},
        {R"(["\ud800"])", "a.json: malformed JSON: syntax error at line 1, column 3: a high surrogate"},
        {R"(["\x"])", "a.json: malformed JSON: syntax error at line 1, column 3: unknown escape"},
        {"[tru]", "a.json: malformed JSON: syntax error at line 1, column 2: expected a value, got 't'"},
        {"[-1e999]", "a.json: malformed JSON: number overflow parsing '-1e999'"},
    };
    for (const auto& [text, expected] : cases) {
        try {
            JsonDocument::Parse(text, "a.json");
            ADD_FAILURE() << "no error for " << text;
        } catch (const Engine::DataError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(expected, 0), 0u) << e.what();
        }
    }
}

TEST(JsonDocument, AValueInMemoryReadsBackTheSame) {
    const Json tree = {{"name", "Gate"}, {"children", Json::array({Json{{"scale", {1.5, 2, -3}}}})}, {"id", "$0"}};
    const JsonDocument doc = JsonDocument::From(tree);
    EXPECT_EQ(Engine::ToJson(doc.Root()), tree);
    // Find returns a pointer, null for an absent key, so this has to hold before the next line
    // dereferences it.
    ASSERT_NE(doc.Root().Find("children"), nullptr);
    EXPECT_EQ(doc.Root().Find("children")->Size(), 1u);
    EXPECT_EQ(doc.Root().Find("missing"), nullptr);
}

}  // namespace
