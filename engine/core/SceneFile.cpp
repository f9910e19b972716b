/*
 * Turns a scene file's top level into a SceneFile, adding data errors to the caller's list. Load
 * fetches a document and the json overload converts one; both end in the Read that takes a
 * JsonDocument. Objects are only checked to be a list here, and their contents stay unread in the
 * document the result carries.
 */
#include "engine/core/SceneFile.h"

#include <filesystem>

#include "engine/io/AssetDatabase.h"
#include "engine/io/ObjectReader.h"
#include "engine/io/SceneSettings.h"

namespace Engine {

SceneFile SceneFile::Load(AssetDatabase& assets, const std::string& file, std::vector<DataError>& errors) {
    try {
        return Read(assets.ReadDocument(file), file, errors);
    } catch (const DataError& e) {
        errors.push_back(e);
        SceneFile scene;
        // "levels/intro.json" gives "intro", the same default Read sets.
        scene.name = std::filesystem::path(file).stem().string();
        return scene;
    }
}

SceneFile SceneFile::Read(const nlohmann::json& json, const std::string& file, std::vector<DataError>& errors) {
    return Read(JsonDocument::From(json), file, errors);
}

SceneFile SceneFile::Read(JsonDocument document, const std::string& file, std::vector<DataError>& errors) {
    SceneFile scene;
    scene.name = std::filesystem::path(file).stem().string();
    const JsonValue& json = document.Root();
    if (!json.IsObject()) {
        errors.emplace_back(file, "", "a scene file is an object, got " + std::string(json.TypeName()));
        return scene;
    }
    ReadContext ctx;
    ctx.file = file;
    const JsonPath root;
    for (const JsonMember& m : json.Members()) {
        const std::string_view key = m.key;
        // Caught per key, so one bad key is reported and the keys after it are still read.
        try {
            if (key == "name") {
                scene.name = ReadValue<std::string>(ToJson(m.value), ctx, root / key);
            } else if (key == "settings") {
                if (!m.value.IsObject()) Codec::Expected("an object", ToJson(m.value));
                scene.settings = ToJson(m.value);
                SceneSettings::Read(scene.settings, file);
            } else if (key == "objects") {
                if (!m.value.IsArray()) Codec::Expected("a list of objects", ToJson(m.value));
                scene.objects = m.value;
            } else {
                throw DataError(file, root / key, "unknown key '" + std::string(key) + "' of a scene");
            }
        } catch (const FieldError& e) {
            // A FieldError gets its file and key path here; a DataError is passed on unchanged.
            errors.emplace_back(file, root / key, e);
        } catch (const DataError& e) {
            errors.push_back(e);
        }
    }
    // Moved only after the loop, which reads through `json`; scene.objects refers into this
    // document, so both must stay together.
    scene.document = std::move(document);
    return scene;
}

}  // namespace Engine
