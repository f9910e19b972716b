#include "app/CheckCommand.h"

#include <iostream>
#include <memory>

#include "app/AssetsPath.h"
#include "app/GameTypes.h"
#include "app/LevelRules.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneBuilder.h"
#include "engine/core/SceneFile.h"
#include "engine/core/TypeRegistry.h"

namespace App {

namespace {

int RunCheck(const std::string& assets) {
    auto& types = GameTypes();
    std::vector<std::string> problems;
    try {
        Engine::RuntimeConfig config;
        config.assetsRoot = FindAssets(assets);
        Engine::Runtime runtime(config, types);
        if (runtime.SceneCount() == 0) problems.push_back("build.json: /scenes: the build list has no scenes");
        for (int i = 0; i < runtime.SceneCount(); ++i) {
            const std::string& file = runtime.Build().scenes[static_cast<std::size_t>(i)];
            // What a load reads: the top level, then every object, template and asset it names.
            try {
                std::vector<Engine::DataError> errors;
                const Engine::SceneFile scene = Engine::SceneFile::Load(runtime.Assets(), file, errors);
                Engine::SceneBuilder builder(runtime);
                builder.CheckRules(true);
                auto tops = builder.Build(scene.objects, file, "/objects", nullptr);
                errors.insert(errors.end(), builder.Errors().begin(), builder.Errors().end());
                for (const auto& e : errors) problems.push_back(e.what());
                if (builder.Errors().empty() && IsLevel(tops)) {
                    for (auto& p : CheckLevelRules(file, scene.objects, tops, runtime.Build())) problems.push_back(std::move(p));
                }
                for (auto* top : tops) runtime.DestroyNow(*top);
                runtime.CollectGarbage();
            } catch (const std::exception& e) {
                problems.push_back(e.what());
            }
        }
    } catch (const std::exception& e) {
        problems.push_back(e.what());
    }
    if (problems.empty()) {
        std::cout << "check: all files of the build list are valid\n";
        return 0;
    }
    for (const auto& p : problems) std::cerr << p << "\n";
    std::cerr << "check: " << problems.size() << " problem(s)\n";
    return 2;
}

}  // namespace

void AddCheckCommand(CLI::App& app, int& exitCode) {
    auto assets = std::make_shared<std::string>();
    CLI::App* check = app.add_subcommand("check", "Validate the build list, scenes, templates and assets");
    check->add_option("--assets", *assets, "Assets folder (default: the shipped one)");
    check->callback([assets, &exitCode] { exitCode = RunCheck(*assets); });
}

}  // namespace App
