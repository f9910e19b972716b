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

    // Where the file writes an object of the running scene: its node and JSON path; for an object
    // inside a placed template, the placement's node and path, and the object's path of names
    // below the template's root (`child`). Throws when the object is not one the file placed.
    struct FileNode {
        SceneDocument::Json* node;
        std::string path;
        std::string child;
    };
    FileNode Locate(const Engine::GameObject& object);
    // The same for an object the file lists itself, not a placed template or a part of one.
    FileNode Listed(const Engine::GameObject& object);
    // The JSON path of a component's values in the file (an override's for a placed template).
    std::string PathOf(const Engine::Component& component);
    // Runs a component's designer command: a DataError it throws, its path relative to the
    // component's values, is reported with the file and the component's path.
    void RunOn(const Engine::Component& component, const std::function<void()>& command);
    // Throws std::runtime_error "FILE: PATH: what".
    [[noreturn]] void Refuse(const std::string& path, const std::string& what) const;
    // Refuses an edited document that `skein check` would refuse, naming every problem; prints
    // what it would warn of.
    void CheckResult();

    // Writes the local position and rotation of `object` into the file: into its object's
    // "position" and "rotation", or, for an object inside a placed template, into the placement's
    // "Child/Path:Transform" override. Values that are already there are left alone. Throws when
    // the object is not one the file placed.
    void WritePose(const Engine::GameObject& object);
    // What was written, one line per change ("/objects/3/position [0, 1, 2]"), printed once the
    // file is saved.
    const std::vector<std::string>& Changes() const { return changes_; }
    void Note(std::string change) { changes_.push_back(std::move(change)); }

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

    Engine::TypeRegistry& types_;
    SceneDocument document_;
    PreviewDataDir dataDir_;
    std::unique_ptr<Engine::Host> host_;
    std::vector<Engine::Ref<Engine::GameObject>> sceneRoots_;  // the file's objects, in order
    std::filesystem::path assets_;
    std::string sceneFile_;  // the scene's path in the build list
    std::vector<std::string> changes_;
};

}  // namespace App
