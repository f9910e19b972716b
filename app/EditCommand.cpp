/*
 * Makes one sub-command of `skein edit` per authoring operation and runs the chosen one on a scene
 * file. A run goes through fixed stages: the session brings the scene to the requested frame, the
 * operation edits the document, the result is checked, and only then is the file saved. A failure
 * before the save leaves the file as it was and gives exit code 2.
 */
#include "app/EditCommand.h"

#include <iostream>
#include <memory>
#include <vector>

#include "app/CameraEdits.h"
#include "app/EditSession.h"
#include "app/StationEdits.h"
#include "app/GameTypes.h"
#include "app/SkeinEdits.h"
#include "engine/core/TypeRegistry.h"
#include "engine/host/StopSignals.h"
#include "engine/log/Log.h"

namespace App {

namespace {

// Every operation of `skein edit`, one function each.
std::vector<EditOperation> Operations() {
    return {CameraPointEdit(), CameraToPointEdit(), SpawnThreadsEdit(), FillSkeinEdit(), DrawSpiralEdit()};
}

int RunEdit(const std::string& name, const EditOptions& options, const EditRun& run) {
    Engine::Log::SetConsole(true, Engine::Log::Level::Warning);
    try {
        const Engine::StopSignals stop;  // first: a stop signal from here on leaves no temporary store
        auto& types = GameTypes();
        EditSession session(options, types, stop);
        // The session ends its run early on a stop signal, so the scene may not have reached the
        // frame and the operation must not run on it. The exit code follows the shell's custom of
        // 128 plus the signal number, for example 130 for SIGINT (2).
        if (const int signal = stop.Received()) {
            std::cerr << "skein edit " << name << ": stopped by " << Engine::StopSignalName(signal) << "; "
                      << session.Document().File().string() << " is unchanged\n";
            return 128 + signal;
        }
        run(session);
        const std::string file = session.Document().File().string();
        // An operation that changed nothing skips both the check and the save, so the file is not
        // rewritten.
        if (!session.Document().Changed()) {
            std::cout << file << ": unchanged\n";
            return 0;
        }
        // Nothing that a load or `skein check` refuses is written.
        session.CheckResult();
        session.Document().Save();
        // Listed only after Save has returned, so a failed save reports no change as done.
        for (const auto& change : session.Changes()) std::cout << file << ": " << change << "\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "skein edit " << name << ": " << e.what() << "\n";
        return 2;
    }
}

}  // namespace

void AddEditCommand(CLI::App& app, int& exitCode) {
    CLI::App* edit = app.add_subcommand("edit", "Run a component's authoring operation on a scene file and save it");
    edit->require_subcommand(1);
    for (EditOperation& operation : Operations()) {
        // Each sub-command has its own options, kept alive by its callback until the parser runs
        // it.
        auto options = std::make_shared<EditOptions>();
        CLI::App* command = edit->add_subcommand(operation.name, operation.help);
        command->add_option("--scene", options->scene, "Scene file to edit, a scene of the build list")->required();
        command->add_option("--assets", options->assets,
                            "Assets folder (default: the nearest folder above the scene with a build.json)");
        command->add_option("--frame", options->frame,
                            "Frame of the run whose state is used, 0-based (default 0: the frame the scene comes up in)");
        command->add_option("--input", options->input, "Input tape to replay up to that frame");
        command->add_option("--seed", options->seed, "Particle seed of the run, 0 to 4294967295");
        // Called once while the commands are set up: it adds the operation's own options now, and
        // the returned run uses their values after parsing.
        EditRun run = operation.define(*command);
        // Name and run are captured by value, because the list of operations is gone when the loop
        // ends.
        command->callback([name = operation.name, options, run, &exitCode] { exitCode = RunEdit(name, *options, run); });
    }
}

}  // namespace App
