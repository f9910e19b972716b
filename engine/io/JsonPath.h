#pragma once
// The JSON pointer (RFC 6901) of a value in a data file, built one segment at a time and rendered
// only when an error names it. A path shares its parent's segments, so deep paths cost one small
// node per level instead of a copy of the whole text.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class JsonPath {
public:
    JsonPath() = default;  // the document itself ("")
    // A path given as rendered text ("/objects/3"), e.g. the place of an embedded document.
    explicit JsonPath(std::string rendered);

    JsonPath operator/(std::string_view key) const;
    JsonPath operator/(std::size_t index) const;

    std::string ToString() const;

    // `key` with "~" and "/" escaped, as one segment of a pointer.
    static std::string Escape(std::string_view key);

private:
    struct Node {
        std::shared_ptr<const Node> parent;
        std::string segment;  // rendered, with its leading "/"
    };
    explicit JsonPath(std::shared_ptr<const Node> node) : node_(std::move(node)) {}

    std::shared_ptr<const Node> node_;
};

}  // namespace Engine
