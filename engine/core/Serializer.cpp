/*
 * Flattens a live object tree into a numbered list, writes each object on its own and then nests
 * the results under their parents. The numbers are fixed before anything is written, so a field
 * can refer to an object that comes later in the list. Field values are written through the
 * registered component types, which receive the scene context and its reference resolver by way of
 * the WriteContext.
 */
#include "engine/core/Serializer.h"

#include <unordered_map>

#include "engine/core/TypeRegistry.h"

namespace Engine {

namespace {

// The object's own keys, without its children.
nlohmann::json WriteObject(const GameObject& o, const TypeRegistry& types, WriteContext& ctx, std::size_t id) {
    // The transform's fields become keys of the object itself, which is why the component loop
    // skips the transform.
    nlohmann::json j = types.Of<Transform>().WriteFields(&o.GetTransform(), ctx);
    j["name"] = o.Name();
    j["id"] = "$" + std::to_string(id);
    j["layer"] = o.Layer();
    j["active"] = o.ActiveSelf();
    nlohmann::json components = nlohmann::json::array();
    for (const auto& c : o.Components()) {
        if (c.get() == &o.GetTransform() || c->IsDestroyed()) continue;
        nlohmann::json cj = c->Type().WriteFields(c.get(), ctx);
        cj["type"] = c->Type().name;
        // Written just for disabled components; a missing key stands for enabled.
        if (!c->Enabled()) cj["enabled"] = false;
        components.push_back(std::move(cj));
    }
    j["components"] = std::move(components);
    j["children"] = nlohmann::json::array();
    return j;
}

}  // namespace

nlohmann::json Serializer::WriteTree(const GameObject& root, const TypeRegistry& types, SceneWriteContext& scene) {
    // The live objects of the tree in hierarchy order, each with its parent's index; no recursion,
    // so the depth of the tree does not matter.
    struct Node {
        const GameObject* object;
        // Index into `nodes`; the root's 0 is a filler, and the nesting below starts at 1 to pass
        // over it.
        std::size_t parent;
    };
    std::vector<Node> nodes{{&root, 0}};
    std::unordered_map<const GameObject*, std::size_t> ids{{&root, 0}};
    std::vector<std::size_t> stack{0};
    while (!stack.empty()) {
        const std::size_t index = stack.back();
        stack.pop_back();
        const auto& children = nodes[index].object->GetTransform().Children();
        const std::size_t first = nodes.size();
        for (const Transform* child : children) {
            if (child->IsDestroyed()) continue;
            // Siblings get consecutive numbers when their parent is popped. A root with children A
            // and B, where A has a child A1, gives root 0, A 1, B 2, A1 3.
            ids.emplace(&child->GetGameObject(), nodes.size());
            nodes.push_back({&child->GetGameObject(), index});
        }
        // Pushed in reverse so that the first child is popped, and its subtree expanded, first.
        for (std::size_t i = nodes.size(); i-- > first;) stack.push_back(i);
    }
    // Captures the local `ids` by reference, so it is cleared again before this function returns.
    scene.refToObject = [&ids](const GameObject* o) -> std::string {
        auto it = ids.find(o);
        return it == ids.end() ? std::string() : "#$" + std::to_string(it->second);
    };
    WriteContext ctx;
    ctx.scene = &scene;
    std::vector<nlohmann::json> written;
    written.reserve(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) written.push_back(WriteObject(*nodes[i].object, types, ctx, i));
    // Children were numbered after their parents: the last ones are complete first.
    std::vector<std::vector<std::size_t>> childrenOf(nodes.size());
    for (std::size_t i = 1; i < nodes.size(); ++i) childrenOf[nodes[i].parent].push_back(i);
    for (std::size_t i = nodes.size(); i-- > 0;) {
        // Going from the last index down, a child has received its own children before it is moved
        // into its parent; siblings keep their order.
        for (std::size_t child : childrenOf[i]) written[i]["children"].push_back(std::move(written[child]));
    }
    scene.refToObject = nullptr;
    return std::move(written.front());
}

}  // namespace Engine
