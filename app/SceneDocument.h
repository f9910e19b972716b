#pragma once
// A scene file as an editable JSON document that keeps its key order and its indentation (a
// file written by the tools reads back unchanged except where it was edited). Saving writes a
// temporary file beside it and renames it over the original, so the file is never half-written.
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace App {

class SceneDocument {
public:
    using Json = nlohmann::ordered_json;

    // Throws std::runtime_error naming the file when it cannot be read or is not a scene (an
    // object with a list of "objects").
    explicit SceneDocument(std::filesystem::path file);

    const std::filesystem::path& File() const { return file_; }
    Json& Objects() { return root_["objects"]; }

    // Sets `key` of the object `node` to `value`; marks the document changed.
    void Set(Json& node, const std::string& key, Json value);
    bool Changed() const { return changed_; }
    // Throws std::runtime_error naming the file when it cannot be written; the original stays.
    void Save() const;

private:
    std::filesystem::path file_;
    Json root_;
    int indent_ = 2;
    char indentChar_ = ' ';
    bool finalNewline_ = true;
    bool changed_ = false;
};

}  // namespace App
