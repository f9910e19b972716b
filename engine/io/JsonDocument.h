#pragma once
// A parsed JSON file as one block of memory: values are small views into the document (its text
// and an arena), so parsing allocates a few large blocks and freeing the document is one step.
// Objects list their members sorted by key, a repeated key keeping its last value, as the value
// codec's JSON type does. The field codecs read `nlohmann::json` values: `ToJson` turns one
// value into that form.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

struct JsonMember;

class JsonValue {
public:
    enum class Kind : std::uint8_t { Null, Bool, Integer, Unsigned, Float, String, Array, Object };

    JsonValue() = default;
    static JsonValue EmptyArray() {
        JsonValue v;
        v.kind_ = Kind::Array;
        return v;
    }

    Kind GetKind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsBool() const { return kind_ == Kind::Bool; }
    bool IsString() const { return kind_ == Kind::String; }
    bool IsArray() const { return kind_ == Kind::Array; }
    bool IsObject() const { return kind_ == Kind::Object; }
    // The JSON type's name as errors give it: "object", "array", "string", "number", ...
    const char* TypeName() const;

    bool Bool() const { return bool_; }
    std::string_view Str() const { return {text_, size_}; }
    // Items of an array, members of an object (by key).
    std::span<const JsonValue> Items() const { return {items_, IsArray() ? size_ : 0}; }
    std::span<const JsonMember> Members() const;
    std::size_t Size() const { return IsArray() || IsObject() ? size_ : 0; }
    const JsonValue& operator[](std::size_t i) const { return items_[i]; }
    // The member `key` of an object; null when absent or not an object.
    const JsonValue* Find(std::string_view key) const;

private:
    friend class JsonDocument;
    friend class JsonParser;
    friend nlohmann::json ToJson(const JsonValue& value);
    friend void ToJson(const JsonValue& value, nlohmann::json& out);

    Kind kind_ = Kind::Null;
    bool bool_ = false;
    std::size_t size_ = 0;  // characters, items or members
    union {
        std::int64_t integer_;
        std::uint64_t unsigned_;
        double float_ = 0.0;
        const char* text_;
        const JsonValue* items_;
        const JsonMember* members_;
    };
};

struct JsonMember {
    std::string_view key;
    JsonValue value;
};

class JsonDocument {
public:
    JsonDocument() = default;
    JsonDocument(JsonDocument&&) = default;
    JsonDocument& operator=(JsonDocument&&) = default;

    // Throws DataError naming `file` for malformed text, numbers out of range and nesting deeper
    // than kMaxJsonDepth.
    static JsonDocument Parse(std::string text, const std::string& file);
    // The same document from a value in memory (a written object tree, a test's scene).
    static JsonDocument From(const nlohmann::json& json);

    const JsonValue& Root() const { return root_; }

private:
    friend class JsonParser;
    // Room for `count` values of T that live as long as the document.
    template <class T>
    T* Allocate(std::size_t count);
    void* AllocateBytes(std::size_t bytes);

    std::unique_ptr<std::string> text_;  // strings without escapes point into it
    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    std::size_t used_ = 0;
    std::size_t capacity_ = 0;
    JsonValue root_;
};

inline std::span<const JsonMember> JsonValue::Members() const { return {members_, IsObject() ? size_ : 0}; }

// One value in the codec's JSON form.
nlohmann::json ToJson(const JsonValue& value);
// The same into `out`, reusing its storage where it holds a string or list already.
void ToJson(const JsonValue& value, nlohmann::json& out);

// Values converted one after another for the codec: each kind goes into the storage of the last
// value of its kind, so reading many small values allocates little. A result is valid until the
// next conversion.
class JsonScratch {
public:
    const nlohmann::json& Convert(const JsonValue& value) {
        nlohmann::json& out = byKind_[static_cast<std::size_t>(value.GetKind())];
        ToJson(value, out);
        return out;
    }

private:
    nlohmann::json byKind_[8];
};

}  // namespace Engine
