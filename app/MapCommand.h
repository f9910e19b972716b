#pragma once
#include <CLI/CLI.hpp>

namespace App {
// `skein map`: a top-down picture of a whole level, with the hero's path of a tape over it.
void AddMapCommand(CLI::App& app, int& exitCode);
}  // namespace App
