#pragma once
#include <CLI/CLI.hpp>

namespace App {

// `skein bot --scene N [--out TAPE] [--lose]`: plays a level by itself and writes the tape of its
// best win (or of a loss).
void AddBotCommand(CLI::App& app, int& exitCode);

}  // namespace App
