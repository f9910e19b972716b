#pragma once
// The top level of a scene file, read the same way by a scene load and by `skein check`:
//   { "name"?: "Level 1" (default: the file name), "settings"?: { ... }, "objects"?: [ ... ] }
// Any other key is refused.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/io/DataError.h"
#include "engine/io/JsonDocument.h"

namespace Engine {

class AssetDatabase;

struct SceneFile {
    std::string name;
    nlohmann::json settings = nlohmann::json::object();
    JsonValue objects = JsonValue::EmptyArray();  // in `document`
    JsonDocument document;

    // Reads `file` through `assets`; every problem goes to `errors` (then the scene must not be
    // loaded). What could not be read keeps its default.
    static SceneFile Load(AssetDatabase& assets, const std::string& file, std::vector<DataError>& errors);
    static SceneFile Read(JsonDocument document, const std::string& file, std::vector<DataError>& errors);
    static SceneFile Read(const nlohmann::json& json, const std::string& file, std::vector<DataError>& errors);
};

}  // namespace Engine
