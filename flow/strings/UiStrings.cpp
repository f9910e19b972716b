/*
 * Loads a JSON object of texts into a map by key and fills the placeholders of a text on request.
 * Loading is strict: an unknown top-level key, a missing "texts" object or a text that is not a
 * string throws, and no asset results. Lookups then only read the map, and Format is FormatInto
 * with a fresh string.
 */
#include "flow/strings/UiStrings.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/TypeRegistry.h"
#include "engine/io/DataError.h"

namespace Quib::HUD {

void UiStrings::Register(Engine::TypeRegistry& types) {
    types.AssetLoader<UiStrings>("UiStrings", [](const nlohmann::json& json, const std::string& file,
                                                 Engine::AssetDatabase&) -> std::shared_ptr<Engine::Asset> {
        return FromJson(json, file);
    });
}

std::shared_ptr<UiStrings> UiStrings::FromJson(const nlohmann::json& json, const std::string& file) {
    if (!json.is_object()) throw Engine::DataError(file, "", "a strings file is a JSON object");
    for (auto it = json.begin(); it != json.end(); ++it) {
        // "type" is let through but its value is not read here.
        if (it.key() != "type" && it.key() != "texts") throw Engine::DataError(file, "/" + it.key(), "unknown key of a strings file");
    }
    const auto texts = json.find("texts");
    if (texts == json.end() || !texts->is_object()) {
        throw Engine::DataError(file, "/texts", "expected an object of texts by key");
    }
    auto strings = std::make_shared<UiStrings>();
    strings->file_ = file;
    for (auto it = texts->begin(); it != texts->end(); ++it) {
        if (!it.value().is_string()) throw Engine::DataError(file, "/texts/" + it.key(), "expected a text");
        strings->texts_.emplace(it.key(), it.value().get<std::string>());
    }
    return strings;
}

std::string UiStrings::Format(std::string_view key, std::initializer_list<Argument> arguments) const {
    std::string text;
    FormatInto(text, key, arguments);
    return text;
}

// A placeholder is found where "{" is followed by the name and "}", without making "{name}".
void UiStrings::FormatInto(std::string& out, std::string_view key, std::initializer_list<Argument> arguments) const {
    const auto found = texts_.find(key);
    if (found == texts_.end()) {
        throw std::out_of_range("no text '" + std::string(key) + "' in " + (file_.empty() ? "the strings" : file_));
    }
    out.assign(found->second);
    for (const auto& [name, value] : arguments) {
        const std::size_t length = name.size() + 2;
        for (auto at = out.find('{'); at != std::string::npos;) {
            // The length test comes before the index, so a "{" near the end of the text never
            // reads past it; compare itself accepts a start equal to the size.
            if (out.compare(at + 1, name.size(), name) == 0 && at + length <= out.size() && out[at + length - 1] == '}') {
                out.replace(at, length, value);
                // The search goes on behind the inserted value, so a value holding its own
                // placeholder cannot loop forever. For "Level {level}" with "12", `at` is 6 and
                // `length` 7; the text becomes "Level 12" and the search resumes at 8.
                at = out.find('{', at + value.size());
            } else {
                at = out.find('{', at + 1);
            }
        }
    }
}

}  // namespace Quib::HUD
