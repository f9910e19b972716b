/*
 * Parses into a temporary document and returns a value that outlives it.
 */
#include "engine/io/JsonParse.h"

#include "engine/io/JsonDocument.h"

namespace Engine {

nlohmann::json ParseJson(std::string_view text, const std::string& file) {
    return ToJson(JsonDocument::Parse(std::string(text), file).Root());
}

}  // namespace Engine
