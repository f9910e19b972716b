#pragma once
#include <filesystem>
#include <string>

namespace App {
// The assets folder: the given one, else $SKEIN_ASSETS, else the one shipped with the sources.
std::filesystem::path FindAssets(const std::string& given);
}  // namespace App
