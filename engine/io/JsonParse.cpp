#include "engine/io/JsonParse.h"

#include <algorithm>

#include "engine/io/DataError.h"

namespace Engine {

namespace {

// The deepest nesting of arrays and objects in `text`, outside strings. Malformed text may
// measure oddly; the parser refuses it anyway.
int NestingDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

nlohmann::json ParseJson(std::string_view text, const std::string& file) {
    if (NestingDepth(text) > kMaxJsonDepth) {
        throw DataError(file, "", "values nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        std::string_view what = e.what();  // "[json.exception.parse_error.101] parse error at ..."
        if (const auto end = what.find("] "); what.starts_with("[json.exception.") && end != what.npos) {
            what.remove_prefix(end + 2);
        }
        throw DataError(file, "", "malformed JSON: " + std::string(what));
    }
}

}  // namespace Engine
