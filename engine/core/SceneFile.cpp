#include "engine/core/SceneFile.h"

#include <filesystem>

#include "engine/io/AssetDatabase.h"
#include "engine/io/ObjectReader.h"

namespace Engine {

SceneFile SceneFile::Load(AssetDatabase& assets, const std::string& file, std::vector<DataError>& errors) {
    try {
        return Read(assets.ReadJson(file), file, errors);
    } catch (const DataError& e) {
        errors.push_back(e);
        SceneFile scene;
        scene.name = std::filesystem::path(file).stem().string();
        return scene;
    }
}

SceneFile SceneFile::Read(nlohmann::json json, const std::string& file, std::vector<DataError>& errors) {
    SceneFile scene;
    scene.name = std::filesystem::path(file).stem().string();
    if (!json.is_object()) {
        errors.emplace_back(file, "", "a scene file is an object, got " + std::string(json.type_name()));
        return scene;
    }
    ReadContext ctx;
    ctx.file = file;
    const JsonPath root;
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        try {
            if (key == "name") {
                scene.name = ReadValue<std::string>(it.value(), ctx, root / key);
            } else if (key == "settings") {
                if (!it->is_object()) Codec::Expected("an object", *it);
                scene.settings = std::move(it.value());
            } else if (key == "objects") {
                if (!it->is_array()) Codec::Expected("a list of objects", *it);
                scene.objects = std::move(it.value());
            } else {
                throw DataError(file, root / key, "unknown key '" + key + "' of a scene");
            }
        } catch (const FieldError& e) {
            errors.emplace_back(file, root / key, e);
        } catch (const DataError& e) {
            errors.push_back(e);
        }
    }
    return scene;
}

}  // namespace Engine
