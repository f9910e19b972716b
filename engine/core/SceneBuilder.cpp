/*
 * Turns a JSON list of objects into GameObject trees under a given parent, expanding placed
 * templates on the way. A stack of tasks first creates every object and attaches its components,
 * while the components' values are only queued. Once the whole tree stands, the queued values are
 * read, first each file's own and then the overrides, so a reference can point at any object of
 * its file; the types' rules run last. Each file being read has its own scope of ids and roots,
 * and placed templates link back to the scope that placed them. Problems are collected with their
 * file and path, and a single error destroys everything built.
 */
#include "engine/core/SceneBuilder.h"

#include <unordered_set>

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/io/ObjectReader.h"

namespace Engine {

namespace {

// Tells whether an object may carry this key. A placement takes its components and children from
// the template, so "components" beside "template" counts as unknown, just as "overrides" does on a
// plain object.
bool IsKnownObjectKey(std::string_view key, bool placement) {
    static constexpr std::string_view common[] = {"name", "id", "layer", "active", "position", "rotation", "scale"};
    for (std::string_view k : common) {
        if (key == k) return true;
    }
    if (placement) return key == "template" || key == "overrides";
    return key == "components" || key == "children";
}

// Counts the transform itself and all its ancestors; null gives 0. Objects built without a parent
// therefore start at depth 1, and those built under a child of a root start at depth 3.
int DepthOf(const Transform* t) {
    int depth = 0;
    for (; t; t = t->Parent()) ++depth;
    return depth;
}

}  // namespace

SceneBuilder::SceneBuilder(Runtime& runtime, std::vector<LiveRef> live)
    : runtime_(runtime), transformType_(runtime.Types().Of<Transform>()), live_(std::move(live)) {}

// Records one step of a path as a link to its parent, so that no text is built unless something
// has to be reported. The key is kept as a view: its characters must outlive every later PathOf on
// this step. Ids are indexes into steps_, so they stay valid when the vector grows.
SceneBuilder::PathId SceneBuilder::Step(PathId parent, std::string_view key) {
    steps_.push_back(PathStep{PathStep::Kind::Key, parent, 0, key});
    return static_cast<PathId>(steps_.size() - 1);
}

SceneBuilder::PathId SceneBuilder::Step(PathId parent, std::size_t index) {
    steps_.push_back(PathStep{PathStep::Kind::Index, parent, index, {}});
    return static_cast<PathId>(steps_.size() - 1);
}

// Starts a path from text that is already rendered. The step keeps a view of that text, which is
// why Build stores the path in the scope, a heap object that does not move, and not in a local. An
// empty path is the document itself and needs no step.
SceneBuilder::PathId SceneBuilder::Rendered(std::string_view path) {
    if (path.empty()) return kDocument;
    steps_.push_back(PathStep{PathStep::Kind::Rendered, kDocument, 0, path});
    return static_cast<PathId>(steps_.size() - 1);
}

// Walks from the step up to the document, then replays the chain backwards, outermost step first.
// kDocument is only the end mark and never indexes steps_.
JsonPath SceneBuilder::PathOf(PathId id) const {
    std::vector<const PathStep*> chain;
    for (; id != kDocument; id = steps_[id].parent) chain.push_back(&steps_[id]);
    JsonPath path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const PathStep& step = **it;
        switch (step.kind) {
            case PathStep::Kind::Key: path = path / step.key; break;
            case PathStep::Kind::Index: path = path / step.index; break;
            // Replaces the path built so far. Nothing is lost, since a rendered step has the
            // document as parent and so comes first in its chain.
            case PathStep::Kind::Rendered: path = JsonPath(std::string(step.key)); break;
        }
    }
    return path;
}

void SceneBuilder::Report(const Scope& scope, PathId path, const std::string& what) {
    errors_.emplace_back(scope.file, PathOf(path), what);
}

// Moves the errors of a read into errors_, putting the path of the value that was read in front of
// their relative paths. The context is emptied, so it can be used for the next value without
// reporting these again.
void SceneBuilder::TakeErrors(ReadContext& ctx, PathId path) {
    if (ctx.errors.empty()) return;
    const std::string prefix = PathOf(path).ToString();
    for (const DataError& e : ctx.errors) errors_.emplace_back(e.File(), prefix + e.Path(), e.Message());
    ctx.errors.clear();
}

// Reserves a place for an object that a later task will build and returns its index, which
// survives the growth of slots_. A slot that is still null afterwards means that the object could
// not be built.
std::size_t SceneBuilder::NewSlot() {
    slots_.push_back(nullptr);
    return slots_.size() - 1;
}

std::vector<GameObject*> SceneBuilder::Build(const nlohmann::json& objects, const std::string& file,
                                             const std::string& path, Transform* parent) {
    // Tasks and queued fields point into this converted document, so it has to live until the
    // inner Build has read all fields.
    const JsonDocument document = JsonDocument::From(objects);
    return Build(document.Root(), file, path, parent);
}

// Returns the new top objects in file order, leaving out none silently: an entry that fails to
// build also leaves an error, and any error makes the result empty.
std::vector<GameObject*> SceneBuilder::Build(const JsonValue& objects, const std::string& file, const std::string& path,
                                             Transform* parent) {
    std::vector<GameObject*> tops;
    scopes_.push_back(std::make_unique<Scope>());
    Scope& scope = *scopes_.back();
    scope.file = file;
    scope.rendered = path;
    const PathId root = Rendered(scope.rendered);
    if (!objects.IsArray()) {
        Report(scope, root, "expected a list of objects, got " + std::string(objects.TypeName()));
        return tops;
    }
    steps_.reserve(steps_.size() + 8 * objects.Size());  // a few per object and component
    const int depth = DepthOf(parent) + 1;
    // Pushed from last to first, because the stack hands out the newest task first. With three
    // objects, index 2 is pushed first and index 0 is built first.
    for (std::size_t i = objects.Size(); i-- > 0;) {
        tasks_.push_back(Task{.json = &objects[i], .scope = &scope, .path = Step(root, i), .parent = parent, .depth = depth,
                              .slot = i});
    }
    // Slots 0 to Size() - 1 belong to the top objects, matching the index given to their tasks;
    // NewSlot appends those of children and templates behind them.
    slots_.assign(objects.Size(), nullptr);
    // An explicit stack in place of recursion. An object's children land on top of its siblings,
    // so each subtree is finished before the next one starts.
    while (!tasks_.empty()) {
        // Taken out before the pop and held by value, since the handlers push to tasks_ and may
        // reallocate it.
        const Task task = std::move(tasks_.back());
        tasks_.pop_back();
        if (task.finishPlacement) {
            FinishPlacement(task);
        } else {
            BuildObject(task);
        }
    }
    for (std::size_t i = 0; i < objects.Size(); ++i) {
        if (slots_[i]) tops.push_back(slots_[i]);
    }
    // Must be set before the fields are read: Resolve looks up root names here.
    scope.roots = tops;

    // Fields once every object exists: first each file's own values, then the overrides.
    ReadFields(fields_);
    // Read second so that overrides win over the template's own values. Within the list, a nested
    // template's placement finishes before the one around it, so the outermost override is written
    // last and prevails.
    ReadFields(overrides_);
    ApplyRules();

    // All or nothing: destroying the tops takes their children along, and the caller gets an empty
    // list instead of a partly read scene.
    if (!errors_.empty()) {
        for (GameObject* o : tops) runtime_.DestroyNow(*o);
        tops.clear();
    }
    return tops;
}

// Reads the queued values into their components, in list order, so a later entry overwrites an
// earlier one. Expects every object of the load to exist already.
void SceneBuilder::ReadFields(std::vector<PendingFields>& list) {
    SceneReadContext scene;
    // Lent to the context for the length of the loop and moved back at the end, which avoids
    // copying the list.
    scene.live = std::move(live_);
    const Scope* current = nullptr;
    // Captures the variable by reference, not the scope it holds now, because neighbouring entries
    // may come from different files. The loop has to set it before it reads each entry.
    scene.resolveObject = [this, &current](std::string_view ref, std::string& error) {
        return Resolve(*current, ref, error);
    };
    ReadContext ctx;
    ctx.assets = &runtime_.Assets();
    ctx.scene = &scene;
    const JsonPath here;  // errors come relative to the component's values, then go under their path
    for (const PendingFields& p : list) {
        if (current != p.scope) ctx.file = p.scope->file;
        current = p.scope;
        // Transform entries come from overrides only, since ReadComponents refuses a Transform in
        // a component list. For other types, "type" and "enabled" are named here because the
        // builder has handled them already and they are not fields.
        if (p.type == &transformType_) {
            p.type->ReadFields(p.component, *p.json, scratch_, ctx, here);
        } else {
            p.type->ReadFields(p.component, *p.json, scratch_, ctx, here, {"type", "enabled"});
        }
        // Taken after each entry, so that the errors go under the path of the component they
        // belong to.
        TakeErrors(ctx, p.path);
    }
    live_ = std::move(scene.live);
}

// Runs each type's rule on the components that were given values and files the findings under the
// place in the JSON that caused them. Errors added here still make Build discard the result.
void SceneBuilder::ApplyRules() {
    // Once per component, with all its values read.
    std::vector<const PendingFields*> ruled;
    std::unordered_set<const Component*> seen;
    for (const auto* list : {&fields_, &overrides_}) {
        for (const PendingFields& p : *list) {
            // A component with own values and two overrides is queued three times but ruled once;
            // its first entry is kept as the place to report to if nothing better is found.
            if (p.type->rule && seen.insert(p.component).second) ruled.push_back(&p);
        }
    }
    RuleReport report;
    for (const PendingFields* p : ruled) {
        report.Clear();
        p->type->rule(p->component, report);
        for (const RuleFinding& f : report.Findings()) {
            // Findings that refuse the data count in every load; the milder ones only when rule
            // checking is switched on. Of those, warnings go to their own list and do not fail the
            // build.
            if (f.severity != RuleFinding::Severity::Refuse && !checkRules_) continue;
            // A rule may blame another component than the one it ran on; the finding is then
            // traced to where that owner's value was written.
            const auto* owner = f.owner ? static_cast<const Component*>(f.owner) : p->component;
            const auto [written, path] = WrittenAt(owner, f.field);
            const Scope& scope = written ? *written->scope : *p->scope;
            auto& list = f.severity == RuleFinding::Severity::Warning ? warnings_ : errors_;
            list.emplace_back(scope.file, PathOf(written ? path : p->path), f.what);
        }
    }
}

// Finds the entry that gave a component's field its final value. If the own values set "speed" and
// a later override only sets "color", a finding on "speed" leads to the own values. When no entry
// has the field, the latest entry of the component is used with the field appended, and without
// any entry the result is null. The path keeps a view of the field name, so it must be rendered
// while the finding lives.
std::pair<const SceneBuilder::PendingFields*, SceneBuilder::PathId> SceneBuilder::WrittenAt(const Component* component,
                                                                                         std::string_view field) {
    // Later writes win: overrides, then components' own values and objects' own keys.
    const PendingFields* last = nullptr;
    for (const auto* list : {&overrides_, &fields_, &placements_}) {
        for (auto it = list->rbegin(); it != list->rend(); ++it) {
            if (it->component != component) continue;
            if (!field.empty() && it->json->Find(field)) return {&*it, Step(it->path, field)};
            if (!last) last = &*it;
        }
    }
    if (!last) return {nullptr, kDocument};
    return {last, field.empty() ? last->path : Step(last->path, field)};
}

// Looks up a reference within one file. "#door/Handle" takes the object with id "door", or failing
// that the first root named "door", and then its child at "Handle". Ids win over names, and
// objects below the roots are reached only by id or child path. On failure it returns null and
// fills in the error.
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

// Sets an object's own keys: name, layer, active state and transform. For a placed template it
// runs on the finished template root, so only the keys present in the placement replace the
// template's values.
void SceneBuilder::ApplyPlacement(GameObject& object, const JsonValue& json, const Scope& scope, PathId path,
                                  bool isTemplatePlacement) {
    ReadContext& ctx = placementContext_;
    // Compared first, to spare a string copy for each of the many objects of one file.
    if (ctx.file != scope.file) ctx.file = scope.file;
    const JsonPath here;  // errors come relative to the object, then go under their path
    // A value that cannot be decoded is reported and yields false, so the object keeps what it had
    // and the remaining keys are still read.
    const auto decode = [&](const JsonMember& m, auto& value) {
        try {
            value = Codec::Decode<std::decay_t<decltype(value)>>(scratch_.Convert(m.value), ctx);
            return true;
        } catch (const FieldError& e) {
            ctx.Report(here / m.key, e);
            return false;
        }
    };
    // One pass over the members (sorted by key), each to what it sets.
    bool unknownKeys = false;
    for (const JsonMember& m : json.Members()) {
        if (m.key == "name") {
            std::string name;
            if (decode(m, name)) object.SetName(std::move(name));
        } else if (m.key == "layer") {
            try {
                object.SetLayer(runtime_.Build().ReadLayer(scratch_.Convert(m.value)));
            } catch (const FieldError& e) {
                ctx.Report(here / "layer", e);
            }
        } else if (m.key == "active") {
            bool active = true;
            if (decode(m, active)) {
                object.activeSelf_ = active;
                // The flag alone is the object's own wish; the state in the hierarchy also depends
                // on its parents and has to be recomputed from it.
                object.RefreshActiveInHierarchy();
            }
        } else if (const FieldInfo* field = transformType_.FindField(m.key)) {
            TypeInfo::ReadField(*field, &object.GetTransform(), scratch_.Convert(m.value), ctx, here);
        } else {
            // Keys such as "id", "components" and "children" also arrive here; they are known and
            // read elsewhere. Only a flag is kept, so paths for unknown keys are made in a second
            // pass that well-formed objects skip.
            unknownKeys = unknownKeys || !IsKnownObjectKey(m.key, isTemplatePlacement);
        }
    }
    TakeErrors(ctx, path);
    // Not read again: this entry lets WrittenAt find where a transform's values were written.
    placements_.push_back(PendingFields{&object.GetTransform(), &transformType_, &json, &scope, path});
    if (!unknownKeys) return;
    for (const JsonMember& m : json.Members()) {
        if (!IsKnownObjectKey(m.key, isTemplatePlacement)) {
            Report(scope, Step(path, m.key), "unknown key '" + std::string(m.key) + "' of an object");
        }
    }
}

// Registers the object under its id in the scope of the file that wrote it. As every placement has
// its own scope, placing one template twice does not make its inner ids clash. On a duplicate the
// first object keeps the id.
void SceneBuilder::ReadId(GameObject& object, const JsonValue& json, Scope& scope, PathId path) {
    const JsonValue* id = json.Find("id");
    if (!id) return;
    if (!id->IsString()) {
        Report(scope, Step(path, "id"), "expected a string, got " + std::string(id->TypeName()));
    } else if (!scope.ids.emplace(std::string(id->Str()), &object).second) {
        Report(scope, Step(path, "id"), "duplicate id '" + std::string(id->Str()) + "'");
    }
}

// Creates one object with its components and queues its children, or hands over to PlaceTemplate.
// An early return leaves the task's slot null, and the children of a failed object are never
// queued.
void SceneBuilder::BuildObject(const Task& task) {
    const JsonValue& json = *task.json;
    Scope& scope = *task.scope;
    if (!json.IsObject()) {
        Report(scope, task.path, "expected an object, got " + std::string(json.TypeName()));
        return;
    }
    if (task.depth > kMaxDepth) {
        Report(scope, task.path, "objects nested deeper than " + std::to_string(kMaxDepth) + " levels");
        return;
    }
    if (json.Find("template")) {
        PlaceTemplate(task);
        return;
    }
    // The count equals the limit exactly once, since the next statement moves it past. The error
    // is thus reported a single time, however many objects follow. Placements are not counted
    // here; the object that their template creates is.
    if (objectCount_ == kMaxObjects) {
        Report(scope, task.path, "more than " + std::to_string(kMaxObjects) + " objects in one load");
    }
    if (objectCount_++ >= kMaxObjects) return;

    GameObject& object = runtime_.CreateObject("Object", task.parent);
    slots_[task.slot] = &object;
    ApplyPlacement(object, json, scope, task.path, false);
    ReadId(object, json, scope, task.path);
    if (const JsonValue* components = json.Find("components")) {
        object.components_.reserve(1 + components->Size());
        ReadComponents(object, *components, scope, Step(task.path, "components"));
    }
    if (const JsonValue* children = json.Find("children")) {
        const PathId path = Step(task.path, "children");
        if (!children->IsArray()) {
            Report(scope, path, "expected a list of objects, got " + std::string(children->TypeName()));
            return;
        }
        // Pushed last first, so children are built in file order.
        for (std::size_t i = children->Size(); i-- > 0;) {
            tasks_.push_back(Task{.json = &(*children)[i], .scope = &scope, .path = Step(path, i),
                                  .parent = &object.GetTransform(), .depth = task.depth + 1, .slot = NewSlot()});
        }
    }
}

// Makes and attaches the listed components. A bad entry is reported and skipped, so one load shows
// the problems of all entries.
void SceneBuilder::ReadComponents(GameObject& object, const JsonValue& list, Scope& scope, PathId path) {
    if (!list.IsArray()) {
        Report(scope, path, "expected a list of components, got " + std::string(list.TypeName()));
        return;
    }
    for (std::size_t i = 0; i < list.Size(); ++i) {
        const JsonValue& cj = list[i];
        const PathId cpath = Step(path, i);
        const JsonValue* type = cj.Find("type");
        if (!type || !type->IsString()) {
            Report(scope, Step(cpath, "type"), "a component needs a \"type\" name");
            continue;
        }
        const std::string_view typeName = type->Str();
        const ComponentType* componentType = runtime_.Types().Find(typeName);
        if (componentType && componentType->type == typeid(Transform)) {
            Report(scope, Step(cpath, "type"),
                   "every object has its Transform: give \"position\", \"rotation\" and \"scale\" on the object");
            continue;
        }
        if (!componentType || !componentType->create) {
            Report(scope, Step(cpath, "type"), "unknown component type '" + std::string(typeName) + "'");
            continue;
        }
        std::unique_ptr<Component> made = componentType->create();
        made->type_ = componentType;  // no lookup of the type by the attach
        Component& c = object.AttachComponent(std::move(made), false);
        if (const JsonValue* enabled = cj.Find("enabled")) {
            if (enabled->IsBool()) {
                c.enabled_ = enabled->Bool();
            } else {
                Report(scope, Step(cpath, "enabled"), "expected true or false, got " + std::string(enabled->TypeName()));
            }
        }
        // Values wait until all objects exist, because a reference may name an object further down
        // the file.
        fields_.push_back(PendingFields{&c, componentType, &cj, &scope, cpath});
    }
}

// Fetches a template's root value; a file that cannot be loaded becomes an error at the placement
// instead of an exception out of the build.
const JsonValue* SceneBuilder::Template(const std::string& path, const Scope& scope, PathId at) {
    try {
        return &runtime_.Assets().Document(path).Root();
    } catch (const DataError& e) {
        Report(scope, at, e.what());
        return nullptr;
    }
}

// Opens a scope for the template and queues two steps: building its tree and, after that, applying
// the placement to the result.
void SceneBuilder::PlaceTemplate(const Task& task) {
    const JsonValue& placement = *task.json;
    Scope& scope = *task.scope;
    const PathId at = Step(task.path, "template");
    const JsonValue& name = *placement.Find("template");
    if (!name.IsString()) {
        Report(scope, at, "expected a template path, got " + std::string(name.TypeName()));
        return;
    }
    const std::string templatePath(name.Str());
    // Follows the chain of placing files, the first file included. If A places B and B places A,
    // the second step finds A in the chain and stops. Placing the same template side by side is
    // fine, as siblings are not in each other's chain.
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
    const JsonValue* root = Template(templatePath, scope, at);
    if (!root) return;
    scopes_.push_back(std::make_unique<Scope>());
    Scope& inner = *scopes_.back();
    inner.file = templatePath;
    inner.placedBy = &scope;
    inner.nesting = scope.nesting + 1;
    // Keeps the placement's JSON, path and slot. The template's root goes to the inner slot first
    // and reaches the outer slot only once the placement is applied, which also works when a
    // template's root is itself a placement.
    Task finish = task;
    finish.finishPlacement = true;
    finish.innerSlot = NewSlot();
    finish.inner = &inner;
    const std::size_t innerSlot = finish.innerSlot;
    tasks_.push_back(std::move(finish));
    // The template's tree is built (above the finishing step) before its placement is applied.
    tasks_.push_back(Task{.json = root, .scope = &inner, .path = kDocument, .parent = task.parent,
                          .depth = task.depth, .slot = innerSlot});
}

// Applies a placement to the tree its template has produced. A null slot means that the template's
// root failed with an error already reported, so there is nothing to place.
void SceneBuilder::FinishPlacement(const Task& task) {
    GameObject* object = slots_[task.innerSlot];
    if (!object) return;
    slots_[task.slot] = object;
    // The template's own references may name its root, so the inner scope needs it before the
    // fields are read.
    task.inner->roots.push_back(object);
    const JsonValue& placement = *task.json;
    ApplyPlacement(*object, placement, *task.scope, task.path, true);
    // Goes into the placing file's ids, so that file can refer to the placed object; an id inside
    // the template stays private to the inner scope.
    ReadId(*object, placement, *task.scope, task.path);
    if (const JsonValue* overrides = placement.Find("overrides")) {
        ReadOverrides(*object, *overrides, *task.scope, Step(task.path, "overrides"));
    }
}

// Finds the component behind each override key and queues its values for the second reading pass.
// Needs the finished template tree, since targets are looked up by child path.
void SceneBuilder::ReadOverrides(GameObject& root, const JsonValue& overrides, Scope& scope, PathId path) {
    if (!overrides.IsObject()) {
        Report(scope, path, "expected an object of \"Child/Path:Type\" -> fields");
        return;
    }
    for (const JsonMember& m : overrides.Members()) {
        const std::string_view key = m.key;
        const PathId opath = Step(path, key);
        // Splits at the last colon, so child names may contain colons themselves. "Body/Arm:Mover"
        // gives the child "Body/Arm" and the type "Mover"; ":Mover" gives an empty child path,
        // which stands for the root.
        const auto colon = key.rfind(':');
        if (colon == std::string_view::npos) {
            Report(scope, opath, "an override key is \"Child/Path:Type\" (\":Type\" for the root)");
            continue;
        }
        const std::string_view childPath = key.substr(0, colon);
        const std::string_view typeName = key.substr(colon + 1);
        Transform* target = childPath.empty() ? &root.GetTransform() : root.GetTransform().Find(childPath);
        if (!target) {
            Report(scope, opath, "the template has no child '" + std::string(childPath) + "'");
            continue;
        }
        Component* component = nullptr;
        const ComponentType* type = nullptr;
        if (typeName == transformType_.name) {
            component = target;
            type = &transformType_;
        }
        // Skipped in effect when the Transform was matched above. If an object has several
        // components of the named type, the first one is the target.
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
        const JsonValue& fields = m.value;
        // The enabled flag belongs to the component and not to its fields, so it is set here at
        // once, over the value from the template's file.
        if (type != &transformType_) {
            if (const JsonValue* enabled = fields.Find("enabled")) {
                if (enabled->IsBool()) {
                    component->enabled_ = enabled->Bool();
                } else {
                    Report(scope, Step(opath, "enabled"), "expected true or false, got " + std::string(enabled->TypeName()));
                }
            }
        }
        // Overrides resolve their references in the placing file.
        overrides_.push_back(PendingFields{component, type, &fields, &scope, opath});
    }
}

}  // namespace Engine
