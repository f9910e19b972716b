#pragma once
#include <CLI/CLI.hpp>

namespace App {
// `skein play`: the game in a window.
void AddPlayCommand(CLI::App& app, int& exitCode);
}  // namespace App
