/*
 * Picks the assets folder from the first of several places that applies. A folder named by the
 * caller or the environment must pass the checks in Named or it throws, while the built-in default
 * is returned unchecked.
 */
#include "app/AssetsPath.h"

#include <cstdlib>
#include <stdexcept>
#include <string_view>
#include <system_error>

namespace App {
namespace {

namespace fs = std::filesystem;

// A folder someone named (`source` says where): it must be there and hold a build list.
fs::path Named(const fs::path& folder, std::string_view source) {
    const std::string where = std::string(source) + ": ";
    std::error_code error;
    // With the error_code overload a failed lookup reads as false, so the user gets this message
    // instead of a filesystem_error.
    if (!fs::exists(folder, error)) throw std::runtime_error(where + "no folder '" + folder.string() + "'");
    if (!fs::is_directory(folder, error)) throw std::runtime_error(where + "'" + folder.string() + "' is not a folder");
    if (!fs::is_regular_file(folder / "build.json", error))
        throw std::runtime_error(where + "'" + folder.string() + "' has no build.json (the build list)");
    return folder;
}

}  // namespace

fs::path FindAssets(const std::string& given) {
    if (!given.empty()) return Named(given, "--assets");
    // A variable set to nothing counts as unset.
    if (const char* env = std::getenv("SKEIN_ASSETS"); env && *env) return Named(env, "SKEIN_ASSETS");
    if (fs::exists("assets/build.json")) return "assets";
    return SKEIN_DEFAULT_ASSETS;
}

}  // namespace App
