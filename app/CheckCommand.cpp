/*
 * Builds a runtime on the assets folder, runs CheckScene on each scene of its build list and
 * gathers the findings into problems and warnings. Printing waits until the last scene is done, so
 * one call shows the findings of the whole list. Warnings alone keep the exit code at 0, while a
 * single problem makes it 2.
 */
#include "app/CheckCommand.h"

#include <iostream>
#include <memory>

#include "app/AssetsPath.h"
#include "app/GameTypes.h"
#include "app/SceneCheck.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/io/JsonDocument.h"

namespace App {

namespace {

int RunCheck(const std::string& assets) {
    auto& types = GameTypes();
    std::vector<std::string> problems, warnings;
    try {
        Engine::RuntimeConfig config;
        config.assetsRoot = FindAssets(assets);
        Engine::Runtime runtime(config, types);
        // Without this an empty list would skip the loop and be reported as valid.
        if (runtime.SceneCount() == 0) problems.push_back("build.json: /scenes: the build list has no scenes");
        for (int i = 0; i < runtime.SceneCount(); ++i) {
            const std::string& file = runtime.Build().scenes[static_cast<std::size_t>(i)];
            // A scene that cannot be read or checked becomes one problem, and the loop goes on
            // with the next. The outer handler takes what stops the check as a whole, such as an
            // assets folder that is not found.
            try {
                SceneFindings found = CheckScene(runtime, file, runtime.Assets().ReadDocument(file));
                problems.insert(problems.end(), found.problems.begin(), found.problems.end());
                warnings.insert(warnings.end(), found.warnings.begin(), found.warnings.end());
            } catch (const std::exception& e) {
                problems.push_back(e.what());
            }
        }
    } catch (const std::exception& e) {
        problems.push_back(e.what());
    }
    for (const auto& w : warnings) std::cerr << "warning: " << w << "\n";
    if (problems.empty()) {
        std::cout << "check: all files of the build list are valid";
        if (!warnings.empty()) std::cout << " (" << warnings.size() << " warning(s))";
        std::cout << "\n";
        return 0;
    }
    for (const auto& p : problems) std::cerr << p << "\n";
    std::cerr << "check: " << problems.size() << " problem(s)\n";
    return 2;
}

}  // namespace

void AddCheckCommand(CLI::App& app, int& exitCode) {
    // Shared with the callback, so the string still exists when the parser fills it and the check
    // reads it.
    auto assets = std::make_shared<std::string>();
    CLI::App* check = app.add_subcommand("check", "Validate the build list, scenes, templates and assets");
    check->add_option("--assets", *assets, "Assets folder (default: the shipped one)");
    check->callback([assets, &exitCode] { exitCode = RunCheck(*assets); });
}

}  // namespace App
