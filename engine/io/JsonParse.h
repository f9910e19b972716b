#pragma once
// Parsing the text of a data file. The parser refuses deeper nesting, so nothing that walks a
// parsed document recursively ever sees one deeper than kMaxJsonDepth.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine {

inline constexpr int kMaxJsonDepth = 1024;

// Throws DataError naming `file` for malformed text, numbers out of range and too deep nesting.
nlohmann::json ParseJson(std::string_view text, const std::string& file);

}  // namespace Engine
