#include "engine/io/JsonParse.h"

#include "engine/io/DataError.h"

namespace Engine {

nlohmann::json ParseJson(std::string_view text, const std::string& file) {
    using Event = nlohmann::json::parse_event_t;
    bool tooDeep = false;
    // A value opened at depth kMaxJsonDepth would be one level too many: drop it and stop keeping
    // anything, then refuse the file.
    const auto limitDepth = [&tooDeep](int depth, Event event, nlohmann::json&) {
        if ((event == Event::object_start || event == Event::array_start) && depth >= kMaxJsonDepth) tooDeep = true;
        return !tooDeep;
    };
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text, limitDepth);
    } catch (const nlohmann::json::exception& e) {
        std::string_view what = e.what();  // "[json.exception.parse_error.101] parse error at ..."
        if (const auto end = what.find("] "); what.starts_with("[json.exception.") && end != what.npos) {
            what.remove_prefix(end + 2);
        }
        throw DataError(file, "", "malformed JSON: " + std::string(what));
    }
    if (tooDeep) {
        throw DataError(file, "", "values nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    }
    return json;
}

}  // namespace Engine
