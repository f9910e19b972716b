#include "engine/core/SceneBuilder.h"

#include <unordered_map>

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/io/ObjectReader.h"

namespace Engine {

namespace {

bool IsKnownObjectKey(const std::string& key, bool placement) {
    static const char* common[] = {"name", "id", "layer", "active", "position", "rotation", "scale"};
    for (const char* k : common) {
        if (key == k) return true;
    }
    if (placement) return key == "template" || key == "overrides";
    return key == "components" || key == "children";
}

int DepthOf(const Transform* t) {
    int depth = 0;
    for (; t; t = t->Parent()) ++depth;
    return depth;
}

}  // namespace

SceneBuilder::SceneBuilder(Runtime& runtime, std::vector<LiveRef> live) : runtime_(runtime), live_(std::move(live)) {}

void SceneBuilder::Report(const Scope& scope, const JsonPath& path, const std::string& what) {
    errors_.emplace_back(scope.file, path, what);
}

std::size_t SceneBuilder::NewSlot() {
    slots_.push_back(nullptr);
    return slots_.size() - 1;
}

std::vector<GameObject*> SceneBuilder::Build(const nlohmann::json& objects, const std::string& file,
                                             const std::string& path, Transform* parent) {
    std::vector<GameObject*> tops;
    scopes_.push_back(std::make_unique<Scope>());
    Scope& scope = *scopes_.back();
    scope.file = file;
    const JsonPath root(path);
    if (!objects.is_array()) {
        Report(scope, root, "expected a list of objects, got " + std::string(objects.type_name()));
        return tops;
    }
    const int depth = DepthOf(parent) + 1;
    for (std::size_t i = objects.size(); i-- > 0;) {
        tasks_.push_back(Task{.json = &objects[i], .scope = &scope, .path = root / i, .parent = parent, .depth = depth,
                              .slot = i});
    }
    slots_.assign(objects.size(), nullptr);
    while (!tasks_.empty()) {
        const Task task = std::move(tasks_.back());
        tasks_.pop_back();
        if (task.finishPlacement) {
            FinishPlacement(task);
        } else {
            BuildObject(task);
        }
    }
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (slots_[i]) tops.push_back(slots_[i]);
    }
    scope.roots = tops;

    // Fields once every object exists: first each file's own values, then the overrides.
    ReadFields(fields_);
    ReadFields(overrides_);
    if (checkRules_) ApplyRules();

    if (!errors_.empty()) {
        for (GameObject* o : tops) runtime_.DestroyNow(*o);
        tops.clear();
    }
    return tops;
}

void SceneBuilder::ReadFields(std::vector<PendingFields>& list) {
    SceneReadContext scene;
    scene.live = std::move(live_);
    const Scope* current = nullptr;
    scene.resolveObject = [this, &current](std::string_view ref, std::string& error) {
        return Resolve(*current, ref, error);
    };
    ReadContext ctx;
    ctx.assets = &runtime_.Assets();
    ctx.scene = &scene;
    const std::type_index transform = typeid(Transform);
    for (const PendingFields& p : list) {
        current = p.scope;
        ctx.file = p.scope->file;
        if (p.type->type == transform) {
            p.type->ReadFields(p.component, *p.json, ctx, p.path);
        } else {
            p.type->ReadFields(p.component, *p.json, ctx, p.path, {"type", "enabled"});
        }
    }
    for (auto& e : ctx.errors) errors_.push_back(std::move(e));
    live_ = std::move(scene.live);
}

void SceneBuilder::ApplyRules() {
    // Once per component, with all its values read; reported where its last values were written.
    std::vector<const PendingFields*> last;
    std::unordered_map<const Component*, std::size_t> slot;
    for (const auto* list : {&fields_, &overrides_}) {
        for (const PendingFields& p : *list) {
            if (!p.type->rule) continue;
            auto [it, added] = slot.try_emplace(p.component, last.size());
            if (added) {
                last.push_back(&p);
            } else {
                last[it->second] = &p;
            }
        }
    }
    std::string problem;
    for (const PendingFields* p : last) {
        if (p->type->rule(p->component, problem)) continue;
        ReadContext ctx;
        ctx.file = p->scope->file;
        ctx.Report(p->path, problem);
        errors_.push_back(std::move(ctx.errors.front()));
    }
}

GameObject* SceneBuilder::Resolve(const Scope& scope, std::string_view ref, std::string& error) const {
    if (ref.empty() || ref.front() != '#') {
        error = "a reference starts with '#': '" + std::string(ref) + "'";
        return nullptr;
    }
    ref.remove_prefix(1);
    const auto slash = ref.find('/');
    const std::string_view head = ref.substr(0, slash);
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
        error = "no object with id or root name '" + std::string(head) + "' in " + scope.file;
        return nullptr;
    }
    if (slash != std::string_view::npos) {
        Transform* t = object->GetTransform().Find(ref.substr(slash + 1));
        if (!t) {
            error = "object '" + std::string(head) + "' has no child '" + std::string(ref.substr(slash + 1)) + "'";
            return nullptr;
        }
        object = &t->GetGameObject();
    }
    return object;
}

void SceneBuilder::ApplyPlacement(GameObject& object, const nlohmann::json& json, const Scope& scope,
                                  const JsonPath& path, bool isTemplatePlacement) {
    ReadContext ctx;
    ctx.file = scope.file;
    const auto read = [&](const char* key, auto& value) {
        const auto it = json.find(key);
        if (it == json.end()) return false;
        try {
            value = Codec::Decode<std::decay_t<decltype(value)>>(*it, ctx);
            return true;
        } catch (const FieldError& e) {
            errors_.emplace_back(scope.file, path / key, e);
            return false;
        }
    };
    std::string name;
    if (read("name", name)) object.SetName(std::move(name));
    if (const auto it = json.find("layer"); it != json.end()) {
        try {
            object.SetLayer(runtime_.Build().ReadLayer(*it));
        } catch (const FieldError& e) {
            errors_.emplace_back(scope.file, path / "layer", e);
        }
    }
    bool active = true;
    if (read("active", active)) {
        object.activeSelf_ = active;
        object.RefreshActiveInHierarchy();
    }
    const TypeInfo& transform = runtime_.Types().Of<Transform>();
    for (const FieldInfo& field : transform.fields) {
        if (const auto it = json.find(field.name); it != json.end()) {
            TypeInfo::ReadField(field, &object.GetTransform(), *it, ctx, path);
        }
    }
    for (auto& e : ctx.errors) errors_.push_back(std::move(e));
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (!IsKnownObjectKey(it.key(), isTemplatePlacement)) {
            Report(scope, path / it.key(), "unknown key '" + it.key() + "' of an object");
        }
    }
}

void SceneBuilder::ReadId(GameObject& object, const nlohmann::json& json, Scope& scope, const JsonPath& path) {
    const auto it = json.find("id");
    if (it == json.end()) return;
    if (!it->is_string()) {
        Report(scope, path / "id", "expected a string, got " + std::string(it->type_name()));
    } else if (!scope.ids.emplace(it->get<std::string>(), &object).second) {
        Report(scope, path / "id", "duplicate id '" + it->get<std::string>() + "'");
    }
}

void SceneBuilder::BuildObject(const Task& task) {
    const nlohmann::json& json = *task.json;
    Scope& scope = *task.scope;
    if (!json.is_object()) {
        Report(scope, task.path, "expected an object, got " + std::string(json.type_name()));
        return;
    }
    if (task.depth > kMaxDepth) {
        Report(scope, task.path, "objects nested deeper than " + std::to_string(kMaxDepth) + " levels");
        return;
    }
    if (json.contains("template")) {
        PlaceTemplate(task);
        return;
    }
    if (objectCount_ == kMaxObjects) {
        Report(scope, task.path, "more than " + std::to_string(kMaxObjects) + " objects in one load");
    }
    if (objectCount_++ >= kMaxObjects) return;

    GameObject& object = runtime_.CreateObject("Object", task.parent);
    slots_[task.slot] = &object;
    ApplyPlacement(object, json, scope, task.path, false);
    ReadId(object, json, scope, task.path);
    if (const auto it = json.find("components"); it != json.end()) {
        ReadComponents(object, *it, scope, task.path / "components");
    }
    if (const auto it = json.find("children"); it != json.end()) {
        const JsonPath path = task.path / "children";
        if (!it->is_array()) {
            Report(scope, path, "expected a list of objects, got " + std::string(it->type_name()));
            return;
        }
        // Pushed last first, so children are built in file order.
        for (std::size_t i = it->size(); i-- > 0;) {
            tasks_.push_back(Task{.json = &(*it)[i], .scope = &scope, .path = path / i,
                                  .parent = &object.GetTransform(), .depth = task.depth + 1, .slot = NewSlot()});
        }
    }
}

void SceneBuilder::ReadComponents(GameObject& object, const nlohmann::json& list, Scope& scope, const JsonPath& path) {
    if (!list.is_array()) {
        Report(scope, path, "expected a list of components, got " + std::string(list.type_name()));
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& cj = list[i];
        const JsonPath cpath = path / i;
        const auto type = cj.is_object() ? cj.find("type") : cj.end();
        if (!cj.is_object() || type == cj.end() || !type->is_string()) {
            Report(scope, cpath / "type", "a component needs a \"type\" name");
            continue;
        }
        const std::string& typeName = type->get_ref<const std::string&>();
        const ComponentType* componentType = runtime_.Types().Find(typeName);
        if (componentType && componentType->type == typeid(Transform)) {
            Report(scope, cpath / "type",
                   "every object has its Transform: give \"position\", \"rotation\" and \"scale\" on the object");
            continue;
        }
        if (!componentType || !componentType->create) {
            Report(scope, cpath / "type", "unknown component type '" + typeName + "'");
            continue;
        }
        Component& c = object.AttachComponent(componentType->create(), false);
        c.type_ = componentType;
        if (const auto enabled = cj.find("enabled"); enabled != cj.end()) {
            if (enabled->is_boolean()) {
                c.enabled_ = enabled->get<bool>();
            } else {
                Report(scope, cpath / "enabled", "expected true or false, got " + std::string(enabled->type_name()));
            }
        }
        fields_.push_back(PendingFields{&c, componentType, &cj, &scope, cpath});
    }
}

const nlohmann::json* SceneBuilder::Template(const std::string& path, const Scope& scope, const JsonPath& at) {
    if (auto it = templates_.find(path); it != templates_.end()) return it->second.get();
    try {
        auto json = std::make_unique<nlohmann::json>(runtime_.Assets().ReadJson(path));
        return templates_.emplace(path, std::move(json)).first->second.get();
    } catch (const DataError& e) {
        Report(scope, at, e.what());
        return nullptr;
    }
}

void SceneBuilder::PlaceTemplate(const Task& task) {
    const nlohmann::json& placement = *task.json;
    Scope& scope = *task.scope;
    const JsonPath at = task.path / "template";
    const nlohmann::json& name = placement["template"];
    if (!name.is_string()) {
        Report(scope, at, "expected a template path, got " + std::string(name.type_name()));
        return;
    }
    const std::string& templatePath = name.get_ref<const std::string&>();
    for (const Scope* s = &scope; s; s = s->placedBy) {
        if (s->file == templatePath) {
            Report(scope, at, "template '" + templatePath + "' places itself");
            return;
        }
    }
    if (scope.nesting >= kMaxTemplateNesting) {
        Report(scope, at, "templates nested deeper than " + std::to_string(kMaxTemplateNesting) + " levels");
        return;
    }
    const nlohmann::json* root = Template(templatePath, scope, at);
    if (!root) return;
    scopes_.push_back(std::make_unique<Scope>());
    Scope& inner = *scopes_.back();
    inner.file = templatePath;
    inner.placedBy = &scope;
    inner.nesting = scope.nesting + 1;
    Task finish = task;
    finish.finishPlacement = true;
    finish.innerSlot = NewSlot();
    finish.inner = &inner;
    const std::size_t innerSlot = finish.innerSlot;
    tasks_.push_back(std::move(finish));
    // The template's tree is built (above the finishing step) before its placement is applied.
    tasks_.push_back(Task{.json = root, .scope = &inner, .path = JsonPath(), .parent = task.parent,
                          .depth = task.depth, .slot = innerSlot});
}

void SceneBuilder::FinishPlacement(const Task& task) {
    GameObject* object = slots_[task.innerSlot];
    if (!object) return;
    slots_[task.slot] = object;
    task.inner->roots.push_back(object);
    const nlohmann::json& placement = *task.json;
    ApplyPlacement(*object, placement, *task.scope, task.path, true);
    ReadId(*object, placement, *task.scope, task.path);
    if (const auto it = placement.find("overrides"); it != placement.end()) {
        ReadOverrides(*object, *it, *task.scope, task.path / "overrides");
    }
}

void SceneBuilder::ReadOverrides(GameObject& root, const nlohmann::json& overrides, Scope& scope,
                                 const JsonPath& path) {
    if (!overrides.is_object()) {
        Report(scope, path, "expected an object of \"Child/Path:Type\" -> fields");
        return;
    }
    const ComponentType& transformType = runtime_.Types().Of<Transform>();
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        const std::string& key = it.key();
        const JsonPath opath = path / key;
        const auto colon = key.rfind(':');
        if (colon == std::string::npos) {
            Report(scope, opath, "an override key is \"Child/Path:Type\" (\":Type\" for the root)");
            continue;
        }
        const std::string_view childPath = std::string_view(key).substr(0, colon);
        const std::string_view typeName = std::string_view(key).substr(colon + 1);
        Transform* target = childPath.empty() ? &root.GetTransform() : root.GetTransform().Find(childPath);
        if (!target) {
            Report(scope, opath, "the template has no child '" + std::string(childPath) + "'");
            continue;
        }
        Component* component = nullptr;
        const ComponentType* type = nullptr;
        if (typeName == transformType.name) {
            component = target;
            type = &transformType;
        }
        for (auto& c : target->GetGameObject().Components()) {
            if (component) break;
            if (c->TypeName() == typeName) {
                component = c.get();
                type = &c->Type();
            }
        }
        if (!component) {
            Report(scope, opath,
                   "object '" + target->GetGameObject().Name() + "' has no component " + std::string(typeName));
            continue;
        }
        const nlohmann::json& fields = it.value();
        if (type != &transformType && fields.is_object()) {
            if (const auto enabled = fields.find("enabled"); enabled != fields.end()) {
                if (enabled->is_boolean()) {
                    component->enabled_ = enabled->get<bool>();
                } else {
                    Report(scope, opath / "enabled", "expected true or false, got " + std::string(enabled->type_name()));
                }
            }
        }
        // Overrides resolve their references in the placing file.
        overrides_.push_back(PendingFields{component, type, &fields, &scope, opath});
    }
}

}  // namespace Engine
