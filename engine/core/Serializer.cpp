#include "engine/core/Serializer.h"

#include <map>

#include "engine/io/FieldCodec.h"
#include "engine/core/TypeRegistry.h"

namespace Engine {

namespace {

void CollectIds(const GameObject& o, std::map<const GameObject*, std::string>& ids) {
    ids.emplace(&o, "$" + std::to_string(ids.size()));
    for (const Transform* child : o.GetTransform().Children()) CollectIds(child->GetGameObject(), ids);
}

nlohmann::json WriteObject(const GameObject& o, const TypeRegistry& types, WriteContext& ctx,
                           const std::map<const GameObject*, std::string>& ids) {
    nlohmann::json j;
    j["name"] = o.Name();
    j["id"] = ids.at(&o);
    j["layer"] = o.Layer();
    j["active"] = o.ActiveSelf();
    const Transform& t = o.GetTransform();
    j["position"] = FieldCodec<glm::vec3>::Write(t.LocalPosition(), ctx);
    j["rotation"] = FieldCodec<glm::quat>::Write(t.LocalRotation(), ctx);
    j["scale"] = FieldCodec<glm::vec3>::Write(t.LocalScale(), ctx);
    nlohmann::json components = nlohmann::json::array();
    for (const auto& c : o.Components()) {
        if (c.get() == &t || c->IsDestroyed()) continue;
        nlohmann::json cj = c->Type().WriteFields(c.get(), ctx);
        cj["type"] = c->Type().name;
        if (!c->Enabled()) cj["enabled"] = false;
        components.push_back(std::move(cj));
    }
    j["components"] = std::move(components);
    nlohmann::json children = nlohmann::json::array();
    for (const Transform* child : t.Children()) {
        if (!child->IsDestroyed()) children.push_back(WriteObject(child->GetGameObject(), types, ctx, ids));
    }
    j["children"] = std::move(children);
    return j;
}

}  // namespace

nlohmann::json Serializer::WriteTree(const GameObject& root, const TypeRegistry& types, SceneWriteContext& scene) {
    std::map<const GameObject*, std::string> ids;
    CollectIds(root, ids);
    scene.refToObject = [&ids](const GameObject* o) -> std::string {
        auto it = ids.find(o);
        return it == ids.end() ? std::string() : "#" + it->second;
    };
    WriteContext ctx;
    ctx.scene = &scene;
    return WriteObject(root, types, ctx, ids);
}

}  // namespace Engine
