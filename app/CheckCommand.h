#pragma once
#include <CLI/CLI.hpp>

namespace App {
// `skein check`: loads every file of the build list and reports every problem with its file and path.
void AddCheckCommand(CLI::App& app, int& exitCode);
}  // namespace App
