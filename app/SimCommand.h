#pragma once
#include <CLI/CLI.hpp>

namespace App {
// `skein sim`: the game without a window, fixed frame time, scripted input, a summary line and an
// optional trace.
void AddSimCommand(CLI::App& app, int& exitCode);
}  // namespace App
