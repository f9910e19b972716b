#pragma once
// The scene file being edited and the same scene running headless: loaded by its build index,
// run to the frame asked for (fixed 1/60 s frames, an optional tape) on a temporary store. Edits
// are written into the document at the object the file placed, so what an operation changed in
// the running scene lands in the file.
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/PreviewDataDir.h"
#include "app/SceneDocument.h"
#include "engine/core/Object.h"
#include "engine/host/Host.h"

namespace Engine {
class StopSignals;
}

namespace App {

struct EditOptions {
    std::string scene;
    std::string assets;  // empty: the nearest folder above the scene that holds build.json
    long frame = 0;
    std::string input;
    std::optional<std::uint32_t> seed;
};

class EditSession {
public:
    // Throws std::runtime_error (options, files, scene loads) with a message for the designer.
    // A stop signal ends the run early (the caller checks it).
    EditSession(const EditOptions& options, Engine::TypeRegistry& types, const Engine::StopSignals& stop);
    ~EditSession();

    Engine::Runtime& Runtime() { return host_->GetRuntime(); }
    SceneDocument& Document() { return document_; }

    // Writes the local position and rotation of `object` into the file: into its object's
    // "position" and "rotation", or, for an object inside a placed template, into the placement's
    // "Child/Path:Transform" override. Values that are already there are left alone. Throws when
    // the object is not one the file placed.
    void WritePose(const Engine::GameObject& object);
    // What was written, one line per change ("/objects/3/position [0, 1, 2]").
    const std::vector<std::string>& Changes() const { return changes_; }

private:
    // The object name a node of a file gives (a placement's own, else its template's).
    std::string ExpectedName(const SceneDocument::Json& node) const;
    SceneDocument::Json TemplateRoot(const SceneDocument::Json& placement) const;
    // The node of a placement's template at a child path; none when a nested template holds it.
    std::optional<SceneDocument::Json> TemplateChild(const SceneDocument::Json& placement,
                                                     const std::string& childPath) const;
    // Writes into `holder()` the pose values that differ from the current ones: a key's current
    // value is that of the first source (null: none) that has the key, else the default.
    void SetPose(std::initializer_list<const SceneDocument::Json*> sources,
                 const std::function<SceneDocument::Json&()>& holder, const std::string& path,
                 const Engine::Transform& transform);

    SceneDocument document_;
    PreviewDataDir dataDir_;
    std::unique_ptr<Engine::Host> host_;
    std::vector<Engine::Ref<Engine::GameObject>> sceneRoots_;  // the file's objects, in order
    std::vector<std::string> changes_;
};

}  // namespace App
