#pragma once
#include <CLI/CLI.hpp>

namespace App {

// `skein bot --scene N [--out TAPE]`: plays a level by itself and writes the tape of its best win.
void AddBotCommand(CLI::App& app, int& exitCode);

}  // namespace App
