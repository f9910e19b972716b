#include "engine/io/JsonPath.h"

#include <charconv>
#include <vector>

namespace Engine {

// Released nodes of this thread, reused by the next paths: a load makes and drops several per
// object. Freed when the thread ends; a path released after that frees its nodes at once.
struct JsonPath::NodePool {
    std::vector<Node*> free;
    bool open = true;
    ~NodePool() {
        for (Node* n : free) delete n;
        free.clear();
        open = false;
    }
};

JsonPath::NodePool& JsonPath::Pool() {
    thread_local NodePool pool;
    return pool;
}

JsonPath::JsonPath(Node* parent, std::string_view text, Segment kind) {
    NodePool& pool = Pool();
    if (pool.free.empty()) {
        node_ = new Node{parent, std::string(text), kind, 1};
    } else {
        node_ = pool.free.back();
        pool.free.pop_back();
        node_->parent = parent;
        node_->text.assign(text);
        node_->kind = kind;
        node_->refs = 1;
    }
    if (parent) ++parent->refs;
}

JsonPath::JsonPath(std::string rendered) {
    if (!rendered.empty()) *this = JsonPath(nullptr, rendered, Segment::Rendered);
}

void JsonPath::Release(Node* node) {
    // Up the chain without recursion, however deep the path.
    while (node && --node->refs == 0) {
        Node* parent = node->parent;
        if (NodePool& pool = Pool(); pool.open) {
            pool.free.push_back(node);
        } else {
            delete node;
        }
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
        out += n.kind == Segment::Key ? Escape(n.text) : n.text;
    }
    return out;
}

std::string JsonPath::Escape(std::string_view key) {
    std::string out;
    out.reserve(key.size());
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

}  // namespace Engine
