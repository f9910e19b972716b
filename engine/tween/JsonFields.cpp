/*
 * Turns parsed JSON into checked values, throwing a DataError that names the file and the JSON
 * path of the offending value. The free functions convert one value each, while ObjectReader looks
 * up fields by key, applies fallbacks and passes the values to those functions. It also remembers
 * each key asked for, so RejectUnknown() has to come after all the fields have been read.
 */
#include "engine/tween/JsonFields.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/io/DataError.h"

namespace Engine::JsonFields {
namespace {

std::string TypeName(const Json& j) { return j.type_name(); }

}  // namespace

// Escaping keeps a key's own slash from looking like a path separator: key "a/b~c" under "/x"
// gives "/x/a~1b~0c".
std::string Child(const std::string& path, std::string_view key) {
    std::string out = path;
    out += '/';
    for (char c : key) {  // JSON pointer escapes
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

std::string Child(const std::string& path, std::size_t index) { return path + "/" + std::to_string(index); }

float ToFloat(const Json& j, const std::string& file, const std::string& path) {
    if (!j.is_number()) throw DataError(file, path, "expected a number, got " + TypeName(j));
    // Read as double so that a value too large for float can still be recognised: 1e39 is a finite
    // double but above the float maximum of about 3.4e38. Integers are accepted too.
    const double value = j.get<double>();
    if (!std::isfinite(value) || std::abs(value) > std::numeric_limits<float>::max()) {
        throw DataError(file, path, "number out of range");
    }
    return static_cast<float>(value);
}

int ToInt(const Json& j, const std::string& file, const std::string& path) {
    if (j.is_number_integer()) {
        const auto value = j.get<std::int64_t>();
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
            throw DataError(file, path, "integer out of range");
        }
        return static_cast<int>(value);
    }
    if (j.is_number_unsigned()) throw DataError(file, path, "integer out of range");
    // Numbers written with a fraction also end here, even 2.0, because the parser stores them as
    // floating point.
    throw DataError(file, path, "expected an integer, got " + TypeName(j));
}

bool ToBool(const Json& j, const std::string& file, const std::string& path) {
    if (!j.is_boolean()) throw DataError(file, path, "expected true or false, got " + TypeName(j));
    return j.get<bool>();
}

std::string ToString(const Json& j, const std::string& file, const std::string& path) {
    if (!j.is_string()) throw DataError(file, path, "expected a string, got " + TypeName(j));
    return j.get<std::string>();
}

// Returns the same reference it was given, so the result lives only as long as the caller's JSON.
const Json& ToArray(const Json& j, const std::string& file, const std::string& path) {
    if (!j.is_array()) throw DataError(file, path, "expected an array, got " + TypeName(j));
    return j;
}

glm::vec3 ToVec3(const Json& j, const std::string& file, const std::string& path) {
    if (!j.is_array() || j.size() != 3) throw DataError(file, path, "expected an array of 3 numbers");
    // Each element is converted under its own path, so a bad second number is reported at
    // "<path>/1".
    return {ToFloat(j[0], file, Child(path, 0)), ToFloat(j[1], file, Child(path, 1)),
            ToFloat(j[2], file, Child(path, 2))};
}

glm::vec4 ToColor(const Json& j, const std::string& file, const std::string& path) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) {
        throw DataError(file, path, "expected a colour [r, g, b] or [r, g, b, a]");
    }
    // Alpha starts at 1 and is overwritten only by a fourth element: [0.5, 0, 0] becomes (0.5, 0,
    // 0, 1).
    glm::vec4 color(1.0f);
    for (std::size_t i = 0; i < j.size(); ++i) {
        const float c = ToFloat(j[i], file, Child(path, i));
        if (c < 0.0f || c > 1.0f) throw DataError(file, Child(path, i), "colour channel must be within 0..1");
        color[static_cast<int>(i)] = c;
    }
    return color;
}

ObjectReader::ObjectReader(const Json& j, std::string file, std::string path)
    : json_(j), file_(std::move(file)), path_(std::move(path)) {
    // Uses the members because the parameters have been moved from by now.
    if (!json_.is_object()) throw DataError(file_, path_, "expected an object, got " + TypeName(json_));
}

// Goes through Find(), so merely asking about a key marks it as known to RejectUnknown().
bool ObjectReader::Has(std::string_view key) { return Find(key) != nullptr; }

const Json* ObjectReader::Find(std::string_view key, bool required) {
    // The key is noted before the lookup, whether or not it is present, so a field explicitly set
    // to null is not reported as unknown later. Repeated reads add it once.
    if (std::find(seen_.begin(), seen_.end(), key) == seen_.end()) seen_.emplace_back(key);
    const auto it = json_.find(key);
    // An explicit null counts as absent: optional fields take their fallback and required ones
    // fail.
    if (it == json_.end() || it->is_null()) {
        if (required) Fail(key, "missing required field");
        return nullptr;
    }
    return &*it;
}

float ObjectReader::Float(std::string_view key, float fallback) {
    const Json* j = Find(key);
    return j ? ToFloat(*j, file_, PathOf(key)) : fallback;
}

// With required set, Find() throws instead of returning null, so the result can be dereferenced
// directly.
float ObjectReader::RequireFloat(std::string_view key) { return ToFloat(*Find(key, true), file_, PathOf(key)); }

int ObjectReader::Int(std::string_view key, int fallback) {
    const Json* j = Find(key);
    return j ? ToInt(*j, file_, PathOf(key)) : fallback;
}

bool ObjectReader::Bool(std::string_view key, bool fallback) {
    const Json* j = Find(key);
    return j ? ToBool(*j, file_, PathOf(key)) : fallback;
}

std::string ObjectReader::String(std::string_view key, std::string fallback) {
    const Json* j = Find(key);
    return j ? ToString(*j, file_, PathOf(key)) : fallback;
}

std::string ObjectReader::RequireString(std::string_view key) {
    return ToString(*Find(key, true), file_, PathOf(key));
}

glm::vec3 ObjectReader::Vec3(std::string_view key, glm::vec3 fallback) {
    const Json* j = Find(key);
    return j ? ToVec3(*j, file_, PathOf(key)) : fallback;
}

glm::vec4 ObjectReader::Color(std::string_view key, glm::vec4 fallback) {
    const Json* j = Find(key);
    return j ? ToColor(*j, file_, PathOf(key)) : fallback;
}

// Checks this object's own keys only; a nested object needs its own reader. Throws at the first
// key that was never asked for, which catches misspelt optional fields that would otherwise
// silently take their fallback.
void ObjectReader::RejectUnknown() const {
    for (const auto& [key, value] : json_.items()) {
        if (std::find(seen_.begin(), seen_.end(), key) == seen_.end()) Fail(key, "unknown field");
    }
}

void ObjectReader::Fail(std::string_view key, const std::string& what) const {
    throw DataError(file_, PathOf(key), what);
}

// Returns the position in names, so a caller that casts the result to an enum must list the names
// in enumerator order: "b" in {"a", "b"} gives 1. An unknown name throws, with the accepted ones
// listed in the message, so no "not found" value is needed.
int ParseName(std::string_view name, std::initializer_list<std::string_view> names, const std::string& what,
              const std::string& file, const std::string& path) {
    int index = 0;
    for (std::string_view known : names) {
        if (known == name) return index;
        ++index;
    }
    std::string message = "unknown " + what + " \"" + std::string(name) + "\" (expected one of";
    for (std::string_view known : names) message += " " + std::string(known);
    throw DataError(file, path, message + ")");
}

}  // namespace Engine::JsonFields
