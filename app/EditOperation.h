#pragma once
// One authoring operation of `skein edit`: a component's designer command run on a scene file.
// An operation is one function returning this; EditCommand.cpp lists them.
#include <functional>
#include <string>

#include <CLI/CLI.hpp>

namespace App {

class EditSession;

// What an operation does to the scene of a session (the scene run to the frame asked for); it
// writes what it changed into the session's document and throws std::runtime_error when it
// cannot (the file is then left as it was).
using EditRun = std::function<void(EditSession& session)>;

struct EditOperation {
    std::string name;  // the sub-command: skein edit <name>
    std::string help;
    // Adds the operation's own options to its sub-command and returns the run that uses them.
    std::function<EditRun(CLI::App& command)> define;
};

}  // namespace App
