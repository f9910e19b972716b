#pragma once
#include <CLI/CLI.hpp>

namespace App {
// `skein shot`: chosen frames of a simulated run rendered to PNG files.
void AddShotCommand(CLI::App& app, int& exitCode);
}  // namespace App
