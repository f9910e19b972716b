#pragma once
// Reading data-file objects with errors that name the file and the JSON path of the bad value.
// Shared by the tween, particle and animation formats.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

namespace Engine::JsonFields {

using Json = nlohmann::json;

std::string Child(const std::string& path, std::string_view key);
std::string Child(const std::string& path, std::size_t index);

float ToFloat(const Json& j, const std::string& file, const std::string& path);
int ToInt(const Json& j, const std::string& file, const std::string& path);
bool ToBool(const Json& j, const std::string& file, const std::string& path);
std::string ToString(const Json& j, const std::string& file, const std::string& path);
glm::vec3 ToVec3(const Json& j, const std::string& file, const std::string& path);
// [r, g, b] or [r, g, b, a], each 0..1.
glm::vec4 ToColor(const Json& j, const std::string& file, const std::string& path);
const Json& ToArray(const Json& j, const std::string& file, const std::string& path);

// One JSON object of a data file. Every key read through it is remembered so that
// RejectUnknown() can report any key the format does not know (usually a typo).
class ObjectReader {
public:
    ObjectReader(const Json& j, std::string file, std::string path);

    const std::string& File() const { return file_; }
    const std::string& Path() const { return path_; }
    std::string PathOf(std::string_view key) const { return Child(path_, key); }

    bool Has(std::string_view key);
    // nullptr when absent (or null); throws when `required` and absent.
    const Json* Find(std::string_view key, bool required = false);

    float Float(std::string_view key, float fallback);
    float RequireFloat(std::string_view key);
    int Int(std::string_view key, int fallback);
    bool Bool(std::string_view key, bool fallback);
    std::string String(std::string_view key, std::string fallback);
    std::string RequireString(std::string_view key);
    glm::vec3 Vec3(std::string_view key, glm::vec3 fallback);
    glm::vec4 Color(std::string_view key, glm::vec4 fallback);

    // Throws for the first key that was never asked for.
    void RejectUnknown() const;
    [[noreturn]] void Fail(std::string_view key, const std::string& what) const;

private:
    const Json& json_;
    std::string file_;
    std::string path_;
    std::vector<std::string> seen_;
};

// Index of `name` in `names`; throws DataError listing the accepted names otherwise.
int ParseName(std::string_view name, std::initializer_list<std::string_view> names, const std::string& what,
              const std::string& file, const std::string& path);

}  // namespace Engine::JsonFields
