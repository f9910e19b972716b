#pragma once
#include <filesystem>
#include <string>

namespace App {
// The assets folder: the given one, else $SKEIN_ASSETS, else the one shipped with the sources.
// Throws std::runtime_error when a named folder is missing or has no build list.
std::filesystem::path FindAssets(const std::string& given);
}  // namespace App
