#pragma once
// Builds objects from scene and template JSON: first every object and component of the file is
// made (no hooks run), then every serialized field is read, so references may point anywhere in
// the file. Problems are collected with their file and JSON path; nothing is half-built on error.
//
// Object: {"name", "id"?, "layer"?, "active"?, "position"?, "rotation"? (Euler degrees), "scale"?,
//          "components": [{"type": "Name", "enabled"?: bool, <fields>...}], "children": [...]}
// Template placement: {"template": "templates/x.json", "name"?, "id"?, "layer"?, "active"?,
//          "position"?, "rotation"?, "scale"?, "overrides": {"Child/Path:Type": {<fields>}}}
//          (":Transform" overrides position, rotation and scale of a template's object).
// References: "#id" or "#id/Child/Path" (id = an object's "id", or a root object's name),
//          with ":Type" for a component ("#hero/Model:HeroAnimator").
//
// The walk keeps its own stack, so no input can exhaust the call stack; hierarchies deeper than
// kMaxDepth, templates nested deeper than kMaxTemplateNesting (or placing themselves) and loads
// of more than kMaxObjects objects are refused.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/SceneContext.h"
#include "engine/io/DataError.h"
#include "engine/io/JsonDocument.h"
#include "engine/io/JsonPath.h"
#include "engine/io/SerializeContext.h"

namespace Engine {

class Runtime;
struct ComponentType;

class SceneBuilder {
public:
    static constexpr int kMaxDepth = 256;
    static constexpr int kMaxTemplateNesting = 16;
    static constexpr std::size_t kMaxObjects = 100000;

    SceneBuilder(Runtime& runtime, std::vector<LiveRef> live = {});

    // Builds the objects of `objects` (an array of object JSON) under `parent` (null: roots);
    // `path` is the array's JSON path in `file`. Returns the new top objects; Errors() lists every
    // problem (then nothing was kept).
    std::vector<GameObject*> Build(const JsonValue& objects, const std::string& file, const std::string& path,
                                   Transform* parent);
    std::vector<GameObject*> Build(const nlohmann::json& objects, const std::string& file, const std::string& path,
                                   Transform* parent);
    const std::vector<DataError>& Errors() const { return errors_; }
    // What the types' content rules doubt (with CheckRules), each with its file and path.
    const std::vector<DataError>& Warnings() const { return warnings_; }
    // Also report what the types' content rules find that a load keeps (`skein check`).
    void CheckRules(bool check) { checkRules_ = check; }

private:
    struct Scope {
        std::map<std::string, GameObject*, std::less<>> ids;
        std::vector<GameObject*> roots;
        std::string file;
        std::string rendered;  // the JSON path of the objects' list given to Build, for steps_
        const Scope* placedBy = nullptr;  // the scope of the placement, for templates
        int nesting = 0;                  // templates placed around this one
    };
    // The JSON path of a value being built, as a step of steps_: paths are made for every value
    // but rendered only for an error, so a step is a few words in one list, not a path's nodes.
    using PathId = std::uint32_t;
    static constexpr PathId kDocument = UINT32_MAX;  // the file's own value ("")
    struct PathStep {
        enum class Kind : std::uint8_t { Key, Index, Rendered } kind;
        PathId parent;
        std::size_t index;
        std::string_view key;  // a key of a document of the build, a literal, or a rendered path
    };
    struct PendingFields {
        Component* component;
        const ComponentType* type;
        const JsonValue* json;
        const Scope* scope;  // where references resolve, and whose file the values are in
        PathId path;
    };
    // A step of the walk: build an object (or placement) into a result slot, or finish a
    // placement once its template's whole tree is built.
    struct Task {
        bool finishPlacement = false;
        const JsonValue* json = nullptr;  // the object, or the placement
        Scope* scope = nullptr;                // the file the JSON is in
        PathId path = kDocument;
        Transform* parent = nullptr;
        int depth = 1;                         // hierarchy depth of the object
        std::size_t slot = 0;                  // where the built object goes
        std::size_t innerSlot = 0;             // a placement's template root
        Scope* inner = nullptr;                // a placement's template scope
    };

    void BuildObject(const Task& task);
    void PlaceTemplate(const Task& task);
    void FinishPlacement(const Task& task);
    void ReadComponents(GameObject& object, const JsonValue& list, Scope& scope, PathId path);
    void ReadOverrides(GameObject& root, const JsonValue& overrides, Scope& scope, PathId path);
    void ApplyPlacement(GameObject& object, const JsonValue& json, const Scope& scope, PathId path,
                        bool isTemplatePlacement);
    void ReadId(GameObject& object, const JsonValue& json, Scope& scope, PathId path);
    void ReadFields(std::vector<PendingFields>& list);
    void ApplyRules();
    // Where the file wrote `field` of `component` last (else where it wrote the component last),
    // with the field's key.
    std::pair<const PendingFields*, PathId> WrittenAt(const Component* component, std::string_view field);
    const JsonValue* Template(const std::string& path, const Scope& scope, PathId at);
    GameObject* Resolve(const Scope& scope, std::string_view ref, std::string& error) const;
    std::size_t NewSlot();
    PathId Step(PathId parent, std::string_view key);
    PathId Step(PathId parent, std::size_t index);
    PathId Rendered(std::string_view path);
    JsonPath PathOf(PathId id) const;
    void Report(const Scope& scope, PathId path, const std::string& what);
    // Moves ctx's errors, read with paths relative to `path`, to the build's errors.
    void TakeErrors(ReadContext& ctx, PathId path);

    Runtime& runtime_;
    const ComponentType& transformType_;
    std::vector<LiveRef> live_;
    bool checkRules_ = false;
    std::vector<DataError> errors_;
    std::vector<DataError> warnings_;
    std::vector<Task> tasks_;
    std::vector<PathStep> steps_;
    std::vector<GameObject*> slots_;
    std::vector<std::unique_ptr<Scope>> scopes_;
    std::vector<PendingFields> fields_;
    std::vector<PendingFields> overrides_;
    std::vector<PendingFields> placements_;  // where each object's own keys set its Transform
    std::size_t objectCount_ = 0;
    JsonScratch scratch_;  // the values being decoded
    ReadContext placementContext_;  // reused: objects' own values
};

}  // namespace Engine
