/*
 * Builds paths as chains of counted nodes and renders them from the root down. Every node counts
 * the paths and child nodes that hold it, so a shared prefix lives until the last of them lets go.
 * Rendering is the one step that escapes keys.
 */
#include "engine/io/JsonPath.h"

#include <charconv>
#include <vector>

namespace Engine {

JsonPath::JsonPath(Node* parent, std::string_view text, Segment kind) : node_(new Node{parent, std::string(text), kind, 1}) {
    if (parent) ++parent->refs;
}

JsonPath::JsonPath(std::string rendered) {
    if (!rendered.empty()) *this = JsonPath(nullptr, rendered, Segment::Rendered);
}

void JsonPath::Release(Node* node) {
    // Up the chain without recursion, however deep the path.
    while (node && --node->refs == 0) {
        // The deleted node held one reference to its parent, which the next turn drops.
        Node* parent = node->parent;
        delete node;
        node = parent;
    }
}

JsonPath JsonPath::operator/(std::string_view key) const { return JsonPath(node_, key, Segment::Key); }

JsonPath JsonPath::operator/(std::size_t index) const {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, index).ptr;
    return JsonPath(node_, std::string_view(digits, static_cast<std::size_t>(end - digits)), Segment::Index);
}

std::string JsonPath::ToString() const {
    std::vector<const Node*> nodes;
    for (const Node* n = node_; n; n = n->parent) nodes.push_back(n);
    std::string out;
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        const Node& n = **it;
        if (n.kind != Segment::Rendered) out += '/';
        // Rendered text already has its slashes and escapes: "/objects/3" with the key "a/b" gives
        // "/objects/3/a~1b".
        out += n.kind == Segment::Key ? Escape(n.text) : n.text;
    }
    return out;
}

std::string JsonPath::Escape(std::string_view key) {
    std::string out;
    out.reserve(key.size());
    for (char c : key) {
        // One pass over the input never escapes its own output: "~/" becomes "~0~1".
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

}  // namespace Engine
