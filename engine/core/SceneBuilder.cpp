#include "engine/core/SceneBuilder.h"

#include "engine/core/Runtime.h"
#include "engine/io/FieldCodec.h"
#include "engine/core/TypeRegistry.h"

namespace Engine {

namespace {
constexpr int MaxTemplateDepth = 16;

bool IsKnownObjectKey(const std::string& key, bool placement) {
    static const char* common[] = {"name", "id", "layer", "active", "position", "rotation", "scale"};
    for (const char* k : common) {
        if (key == k) return true;
    }
    if (placement) return key == "template" || key == "overrides";
    return key == "components" || key == "children";
}
}  // namespace

SceneBuilder::SceneBuilder(Runtime& runtime, std::vector<LiveRef> live) : runtime_(runtime), live_(std::move(live)) {}

void SceneBuilder::Report(const std::string& file, const std::string& path, const std::string& what) {
    errors_.emplace_back(file, path, what);
}

std::vector<GameObject*> SceneBuilder::Build(const nlohmann::json& objects, const std::string& file,
                                             const std::string& path, Transform* parent) {
    std::vector<GameObject*> tops;
    if (!objects.is_array()) {
        Report(file, path, "expected a list of objects");
        return tops;
    }
    scopes_.push_back(std::make_unique<Scope>());
    Scope& scope = *scopes_.back();
    scope.file = file;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (GameObject* o = BuildObject(objects[i], scope, file, path + "/" + std::to_string(i), parent, 0)) {
            tops.push_back(o);
            scope.roots.push_back(o);
        }
    }

    // Fields once every object exists: first each file's own values, then the overrides.
    auto readFields = [&](std::vector<PendingFields>& list) {
        for (const PendingFields& p : list) {
            SceneReadContext scene;
            scene.live = live_;
            Scope* s = p.scope;
            scene.resolveObject = [this, s](std::string_view ref, std::string& error) { return Resolve(*s, ref, error); };
            ReadContext ctx;
            ctx.file = p.file;
            ctx.assets = &runtime_.Assets();
            ctx.scene = &scene;
            p.type->ReadFields(p.component, *p.json, ctx, p.path, {"type", "enabled"});
            for (auto& e : ctx.errors) errors_.push_back(std::move(e));
        }
    };
    readFields(fields_);
    readFields(overrides_);

    if (!errors_.empty()) {
        for (GameObject* o : tops) runtime_.DestroyNow(*o);
        tops.clear();
    }
    return tops;
}

GameObject* SceneBuilder::Resolve(Scope& scope, std::string_view ref, std::string& error) const {
    if (ref.empty() || ref.front() != '#') {
        error = "a reference starts with '#': '" + std::string(ref) + "'";
        return nullptr;
    }
    ref.remove_prefix(1);
    const auto slash = ref.find('/');
    const std::string head(ref.substr(0, slash));
    GameObject* object = nullptr;
    if (auto it = scope.ids.find(head); it != scope.ids.end()) {
        object = it->second;
    } else {
        for (GameObject* root : scope.roots) {
            if (root->Name() == head) {
                object = root;
                break;
            }
        }
    }
    if (!object) {
        error = "no object with id or root name '" + head + "' in " + scope.file;
        return nullptr;
    }
    if (slash != std::string_view::npos) {
        Transform* t = object->GetTransform().Find(ref.substr(slash + 1));
        if (!t) {
            error = "object '" + head + "' has no child '" + std::string(ref.substr(slash + 1)) + "'";
            return nullptr;
        }
        object = &t->GetGameObject();
    }
    return object;
}

template <class T>
bool SceneBuilder::ReadKey(const nlohmann::json& json, const char* key, T& value, const std::string& file,
                           const std::string& path) {
    if (!json.contains(key)) return false;
    ReadContext ctx;
    ctx.file = file;
    try {
        FieldCodec<T>::Read(json[key], value, ctx);
        return true;
    } catch (const FieldError& e) {
        Report(file, path + "/" + key, e.what);
        return false;
    }
}

void SceneBuilder::ApplyPlacement(GameObject& object, const nlohmann::json& json, const std::string& file,
                                  const std::string& path, bool isTemplatePlacement) {
    auto read = [&](const char* key, auto& value) { return ReadKey(json, key, value, file, path); };
    std::string name;
    if (read("name", name)) object.SetName(name);
    if (json.contains("layer")) {
        const auto& l = json["layer"];
        int layer = -1;
        if (l.is_number_integer()) layer = l.get<int>();
        if (l.is_string()) layer = runtime_.Build().LayerByName(l.get<std::string>());
        if (layer < 0 || layer > 31) {
            Report(file, path + "/layer", "expected a layer number 0-31 or a layer name of the build list");
        } else {
            object.SetLayer(layer);
        }
    }
    bool active = true;
    if (read("active", active)) {
        object.activeSelf_ = active;
        object.RefreshActiveInHierarchy();
    }
    ReadPose(object.GetTransform(), json, file, path);
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (!IsKnownObjectKey(it.key(), isTemplatePlacement)) {
            Report(file, path + "/" + it.key(), "unknown key '" + it.key() + "' of an object");
        }
    }
}

void SceneBuilder::ReadPose(Transform& target, const nlohmann::json& json, const std::string& file,
                           const std::string& path) {
    auto read = [&](const char* key, auto& value) { return ReadKey(json, key, value, file, path); };
    glm::vec3 v;
    glm::quat q;
    if (read("position", v)) target.SetLocalPosition(v);
    if (read("rotation", q)) target.SetLocalRotation(q);
    if (read("scale", v)) target.SetLocalScale(v);
}

void SceneBuilder::ApplyTransformOverride(Transform& target, const nlohmann::json& json, const std::string& file,
                                          const std::string& path) {
    if (!json.is_object()) {
        Report(file, path, "expected an object of \"position\", \"rotation\" and \"scale\"");
        return;
    }
    ReadPose(target, json, file, path);
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (it.key() != "position" && it.key() != "rotation" && it.key() != "scale") {
            Report(file, path + "/" + it.key(), "a Transform override takes \"position\", \"rotation\" and \"scale\"");
        }
    }
}

GameObject* SceneBuilder::BuildObject(const nlohmann::json& json, Scope& scope, const std::string& file,
                                      const std::string& path, Transform* parent, int depth) {
    if (!json.is_object()) {
        Report(file, path, "expected an object");
        return nullptr;
    }
    if (json.contains("template")) return BuildTemplate(json, scope, file, path, parent, depth);

    GameObject& object = runtime_.CreateObject(json.value("name", std::string("Object")), parent);
    ApplyPlacement(object, json, file, path, false);
    if (json.contains("id")) {
        if (!json["id"].is_string()) {
            Report(file, path + "/id", "expected a string");
        } else if (!scope.ids.emplace(json["id"].get<std::string>(), &object).second) {
            Report(file, path + "/id", "duplicate id '" + json["id"].get<std::string>() + "'");
        }
    }

    if (json.contains("components")) {
        const auto& list = json["components"];
        if (!list.is_array()) Report(file, path + "/components", "expected a list of components");
        for (std::size_t i = 0; list.is_array() && i < list.size(); ++i) {
            const std::string cpath = path + "/components/" + std::to_string(i);
            const auto& cj = list[i];
            if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
                Report(file, cpath + "/type", "a component needs a \"type\" name");
                continue;
            }
            const std::string typeName = cj["type"].get<std::string>();
            const ComponentType* type = runtime_.Types().Find(typeName);
            if (!type || !type->create) {
                Report(file, cpath + "/type", "unknown component type '" + typeName + "'");
                continue;
            }
            Component& c = object.AttachComponent(type->create(), false);
            c.type_ = type;
            if (cj.contains("enabled")) {
                if (cj["enabled"].is_boolean()) {
                    c.enabled_ = cj["enabled"].get<bool>();
                } else {
                    Report(file, cpath + "/enabled", "expected true or false");
                }
            }
            fields_.push_back(PendingFields{&c, type, &cj, &scope, file, cpath});
        }
    }
    if (json.contains("children")) {
        const auto& list = json["children"];
        if (!list.is_array()) Report(file, path + "/children", "expected a list of objects");
        for (std::size_t i = 0; list.is_array() && i < list.size(); ++i) {
            BuildObject(list[i], scope, file, path + "/children/" + std::to_string(i), &object.GetTransform(), depth);
        }
    }
    return &object;
}

GameObject* SceneBuilder::BuildTemplate(const nlohmann::json& placement, Scope& scope, const std::string& file,
                                        const std::string& path, Transform* parent, int depth) {
    if (!placement["template"].is_string()) {
        Report(file, path + "/template", "expected a template path");
        return nullptr;
    }
    const std::string templatePath = placement["template"].get<std::string>();
    if (depth >= MaxTemplateDepth) {
        Report(file, path + "/template", "templates nested too deep (a template placing itself?)");
        return nullptr;
    }
    try {
        heldJson_.push_back(std::make_unique<nlohmann::json>(runtime_.Assets().ReadJson(templatePath)));
    } catch (const DataError& e) {
        Report(file, path + "/template", e.what());
        return nullptr;
    }
    const nlohmann::json& root = *heldJson_.back();
    scopes_.push_back(std::make_unique<Scope>());
    Scope& inner = *scopes_.back();
    inner.file = templatePath;
    GameObject* object = BuildObject(root, inner, templatePath, "", parent, depth + 1);
    if (!object) return nullptr;
    inner.roots.push_back(object);
    ApplyPlacement(*object, placement, file, path, true);
    if (placement.contains("id") && placement["id"].is_string()) {
        if (!scope.ids.emplace(placement["id"].get<std::string>(), object).second) {
            Report(file, path + "/id", "duplicate id '" + placement["id"].get<std::string>() + "'");
        }
    }
    if (placement.contains("overrides")) {
        const auto& overrides = placement["overrides"];
        if (!overrides.is_object()) {
            Report(file, path + "/overrides", "expected an object of \"Child/Path:Type\" -> fields");
            return object;
        }
        for (auto it = overrides.begin(); it != overrides.end(); ++it) {
            const std::string opath = path + "/overrides/" + it.key();
            const auto colon = it.key().rfind(':');
            if (colon == std::string::npos) {
                Report(file, opath, "an override key is \"Child/Path:Type\" (\":Type\" for the root)");
                continue;
            }
            const std::string childPath = it.key().substr(0, colon);
            const std::string typeName = it.key().substr(colon + 1);
            Transform* target = childPath.empty() ? &object->GetTransform() : object->GetTransform().Find(childPath);
            if (!target) {
                Report(file, opath, "the template has no child '" + childPath + "'");
                continue;
            }
            if (typeName == "Transform") {
                ApplyTransformOverride(*target, it.value(), file, opath);
                continue;
            }
            Component* component = nullptr;
            for (auto& c : target->GetGameObject().Components()) {
                if (c->TypeName() == typeName) {
                    component = c.get();
                    break;
                }
            }
            if (!component) {
                Report(file, opath, "object '" + target->GetGameObject().Name() + "' has no component " + typeName);
                continue;
            }
            if (it.value().contains("enabled") && it.value()["enabled"].is_boolean()) {
                component->enabled_ = it.value()["enabled"].get<bool>();
            }
            // Overrides resolve their references in the placing file.
            overrides_.push_back(PendingFields{component, &component->Type(), &it.value(), &scope, file, opath});
        }
    }
    return object;
}

}  // namespace Engine
