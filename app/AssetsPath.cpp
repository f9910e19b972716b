#include "app/AssetsPath.h"

#include <cstdlib>

namespace App {

std::filesystem::path FindAssets(const std::string& given) {
    if (!given.empty()) return given;
    if (const char* env = std::getenv("SKEIN_ASSETS"); env && *env) return env;
    if (std::filesystem::exists("assets/build.json")) return "assets";
    return SKEIN_DEFAULT_ASSETS;
}

}  // namespace App
