#pragma once
// The texts players read, by key, from one strings file (settings/strings.json), so that a
// translation is another file and never a change of code:
//
//   { "type": "UiStrings", "texts": { "tapToPlay": "Tap to play", "levelTitle": "Level {level}" } }
//
// "{name}" in a text is a placeholder that the showing component fills in.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json_fwd.hpp>

#include "engine/io/Asset.h"

namespace Engine {
class TypeRegistry;
}

namespace Quib::HUD {

class UiStrings final : public Engine::Asset {
public:
    using Argument = std::pair<std::string_view, std::string>;

    static void Register(Engine::TypeRegistry& types);
    // Throws Engine::DataError naming the file and the bad key.
    static std::shared_ptr<UiStrings> FromJson(const nlohmann::json& json, const std::string& file);

    bool Has(std::string_view key) const { return texts_.find(key) != texts_.end(); }
    // The text of `key` with each "{name}" of `arguments` replaced; std::out_of_range naming the
    // key and the file when the file has no such text.
    std::string Format(std::string_view key, std::initializer_list<Argument> arguments = {}) const;
    // The same, written into `out` (in its room, when it has enough).
    void FormatInto(std::string& out, std::string_view key, std::initializer_list<Argument> arguments = {}) const;

private:
    std::map<std::string, std::string, std::less<>> texts_;
    std::string file_;
};

}  // namespace Quib::HUD
