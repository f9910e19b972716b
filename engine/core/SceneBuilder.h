#pragma once
// Builds objects from scene and template JSON: first every object and component of the file is
// made (no hooks run), then every serialized field is read, so references may point anywhere in
// the file. Problems are collected with their file and JSON path; nothing is half-built on error.
//
// Object: {"name", "id"?, "layer"?, "active"?, "position"?, "rotation"? (Euler degrees), "scale"?,
//          "components": [{"type": "Name", "enabled"?: bool, <fields>...}], "children": [...]}
// Template placement: {"template": "templates/x.json", "name"?, "id"?, "layer"?, "active"?,
//          "position"?, "rotation"?, "scale"?, "overrides": {"Child/Path:Type": {<fields>}}}
//          (":Transform" overrides take "position", "rotation" and "scale" of that child)
// References: "#id" or "#id/Child/Path" (id = an object's "id", or a root object's name),
//          with ":Type" for a component ("#hero/Model:HeroAnimator").
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/SceneContext.h"
#include "engine/io/DataError.h"

namespace Engine {

class Runtime;
struct ComponentType;

class SceneBuilder {
public:
    SceneBuilder(Runtime& runtime, std::vector<LiveRef> live = {});

    // Builds the objects of `objects` (an array of object JSON) under `parent` (null: roots).
    // Returns the new top objects; errors() lists every problem (then nothing was kept).
    std::vector<GameObject*> Build(const nlohmann::json& objects, const std::string& file, const std::string& path,
                                   Transform* parent);
    const std::vector<DataError>& Errors() const { return errors_; }

private:
    struct Scope {
        std::map<std::string, GameObject*> ids;
        std::vector<GameObject*> roots;
        std::string file;
    };
    struct PendingFields {
        Component* component;
        const ComponentType* type;
        const nlohmann::json* json;
        Scope* scope;
        std::string file;
        std::string path;
    };

    GameObject* BuildObject(const nlohmann::json& json, Scope& scope, const std::string& file,
                            const std::string& path, Transform* parent, int depth);
    GameObject* BuildTemplate(const nlohmann::json& placement, Scope& scope, const std::string& file,
                              const std::string& path, Transform* parent, int depth);
    // Reads `key` of `json` when it is there; a bad value is reported. True when it was read.
    template <class T>
    bool ReadKey(const nlohmann::json& json, const char* key, T& value, const std::string& file, const std::string& path);
    void ReadPose(Transform& target, const nlohmann::json& json, const std::string& file, const std::string& path);
    void ApplyTransformOverride(Transform& target, const nlohmann::json& json, const std::string& file,
                                const std::string& path);
    void ApplyPlacement(GameObject& object, const nlohmann::json& json, const std::string& file,
                        const std::string& path, bool isTemplatePlacement);
    GameObject* Resolve(Scope& scope, std::string_view ref, std::string& error) const;
    void Report(const std::string& file, const std::string& path, const std::string& what);

    Runtime& runtime_;
    std::vector<LiveRef> live_;
    std::vector<DataError> errors_;
    std::vector<std::unique_ptr<Scope>> scopes_;
    std::vector<PendingFields> fields_;
    std::vector<PendingFields> overrides_;
    std::vector<std::unique_ptr<nlohmann::json>> heldJson_;  // template files stay parsed until fields are read
    std::vector<GameObject*> created_;
};

}  // namespace Engine
