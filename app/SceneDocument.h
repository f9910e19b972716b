#pragma once
// A scene file as an editable JSON document that keeps its key order and its indentation (a
// file written by the tools reads back unchanged except where it was edited). Saving writes a
// temporary file beside it and renames it over the original, so the file is never half-written,
// and only while the file is still what was read: never over a change saved meanwhile, never
// re-creating a file deleted meanwhile, never over a read-only file.
#include <filesystem>
#include <string>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

namespace App {

class SceneDocument {
public:
    using Json = nlohmann::ordered_json;
    static constexpr double kDecimals = 1e4;  // the tools write numbers to 4 decimals

    // Numbers as the tools write them: every float of `value` to 4 decimals, never "-0".
    static Json Rounded(Json value);
    // [x, y, z], rounded.
    static Json Vector(const glm::vec3& v) { return Rounded(Json::array({v.x, v.y, v.z})); }

    // Throws std::runtime_error naming the file when it cannot be read, is read-only or is not a
    // scene (an object with a list of "objects").
    explicit SceneDocument(std::filesystem::path file);

    const std::filesystem::path& File() const { return file_; }
    Json& Objects() { return root_["objects"]; }

    // Sets `key` of the object `node` to `value`; marks the document changed.
    void Set(Json& node, const std::string& key, Json value);
    bool Changed() const { return changed_; }
    // The text Save writes.
    std::string Text() const;
    // Throws std::runtime_error naming the file when it cannot be written or is no longer what
    // was read; the file stays as it was and no temporary file is left.
    void Save() const;

private:
    // Throws unless the file is still the one read, with the same content.
    void CheckUnchanged() const;

    std::filesystem::path file_;
    std::string read_;  // the file's content as read
    struct stat stat_{};
    Json root_;
    int indent_ = 2;
    char indentChar_ = ' ';
    bool finalNewline_ = true;
    bool changed_ = false;
};

}  // namespace App
