#include "engine/io/JsonPath.h"

#include <vector>

namespace Engine {

JsonPath::JsonPath(std::string rendered) {
    if (!rendered.empty()) node_ = std::make_shared<const Node>(Node{nullptr, std::move(rendered)});
}

JsonPath JsonPath::operator/(std::string_view key) const {
    return JsonPath(std::make_shared<const Node>(Node{node_, "/" + Escape(key)}));
}

JsonPath JsonPath::operator/(std::size_t index) const {
    return JsonPath(std::make_shared<const Node>(Node{node_, "/" + std::to_string(index)}));
}

std::string JsonPath::ToString() const {
    std::vector<const std::string*> segments;
    std::size_t size = 0;
    for (const Node* n = node_.get(); n; n = n->parent.get()) {
        segments.push_back(&n->segment);
        size += n->segment.size();
    }
    std::string out;
    out.reserve(size);
    for (auto it = segments.rbegin(); it != segments.rend(); ++it) out += **it;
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
