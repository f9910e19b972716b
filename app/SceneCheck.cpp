/*
 * Finds a scene's faults by really building it in the given runtime. Errors from reading and
 * building become problems, the builder's doubts become warnings, and the built objects are
 * removed before the findings are returned.
 */
#include "app/SceneCheck.h"

#include "app/LevelRules.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneBuilder.h"
#include "engine/core/SceneFile.h"
#include "engine/io/JsonDocument.h"

namespace App {

SceneFindings CheckScene(Engine::Runtime& runtime, const std::string& file, Engine::JsonDocument document) {
    SceneFindings found;
    std::vector<Engine::DataError> errors;
    const Engine::SceneFile scene = Engine::SceneFile::Read(std::move(document), file, errors);
    Engine::SceneBuilder builder(runtime);
    builder.CheckRules(true);
    auto tops = builder.Build(scene.objects, file, "/objects", nullptr);
    errors.insert(errors.end(), builder.Errors().begin(), builder.Errors().end());
    for (const auto& e : errors) found.problems.push_back(e.what());
    for (const auto& w : builder.Warnings()) found.warnings.push_back(w.what());
    // The level rules examine the built objects, so they run only after a build without errors;
    // errors from reading alone do not stop them.
    if (builder.Errors().empty() && IsLevel(tops)) {
        for (auto& p : CheckLevelRules(file, scene.objects, tops, runtime.Build())) found.problems.push_back(std::move(p));
    }
    // Comes after the level rules, which still use these objects.
    for (auto* top : tops) runtime.DestroyNow(*top);
    runtime.CollectGarbage();
    return found;
}

}  // namespace App
