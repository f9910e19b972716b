#pragma once
// The JSON pointer (RFC 6901) of a value in a data file, built one segment at a time and rendered
// only when an error names it. A path shares its parent's segments, so deep paths cost one small
// node per level instead of a copy of the whole text. Nodes are counted without atomics: a path
// belongs to the thread that reads the file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

class JsonPath {
public:
    JsonPath() = default;  // the document itself ("")
    // A path given as rendered text ("/objects/3"), e.g. the place of an embedded document.
    explicit JsonPath(std::string rendered);
    JsonPath(const JsonPath& other) : node_(other.node_) {
        if (node_) ++node_->refs;
    }
    JsonPath(JsonPath&& other) noexcept : node_(other.node_) { other.node_ = nullptr; }
    JsonPath& operator=(const JsonPath& other) {
        if (other.node_) ++other.node_->refs;
        Release(node_);
        node_ = other.node_;
        return *this;
    }
    JsonPath& operator=(JsonPath&& other) noexcept {
        if (this != &other) {
            Release(node_);
            node_ = other.node_;
            other.node_ = nullptr;
        }
        return *this;
    }
    ~JsonPath() { Release(node_); }

    JsonPath operator/(std::string_view key) const;
    JsonPath operator/(std::size_t index) const;

    std::string ToString() const;

    // `key` with "~" and "/" escaped, as one segment of a pointer.
    static std::string Escape(std::string_view key);

private:
    enum class Segment : unsigned char { Rendered, Key, Index };
    struct Node {
        Node* parent;  // counted
        std::string text;  // a key is escaped only when the path is rendered
        Segment kind;
        std::uint32_t refs;
    };
    JsonPath(Node* parent, std::string_view text, Segment kind);
    static void Release(Node* node);

    Node* node_ = nullptr;
};

}  // namespace Engine
