#pragma once
#include <CLI/CLI.hpp>

namespace App {
// `skein edit <operation> --scene FILE ...`: runs a component's authoring operation on a scene of
// the build list, run headless to a frame, and writes what it changed back into the file.
void AddEditCommand(CLI::App& app, int& exitCode);
}  // namespace App
