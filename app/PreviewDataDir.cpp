/*
 * Settles the data folder once in the constructor and records in `temporary_` whether it was made
 * here, so the destructor deletes only its own folder and never a given one.
 */
#include "app/PreviewDataDir.h"

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace App {

PreviewDataDir::PreviewDataDir(const std::filesystem::path& given) : path_(given) {
    if (!path_.empty()) return;
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    // mkdtemp makes the folder under a fresh name, readable by its owner only.
    std::string pattern = ((error ? std::filesystem::path("/tmp") : base) / "skein-preview-XXXXXX").string();
    // mkdtemp replaces the X's in place, so `pattern` holds the real path afterwards.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary data folder like " + pattern + ": " +
                                 std::generic_category().message(errno));
    path_ = pattern;
    temporary_ = true;
}

PreviewDataDir::~PreviewDataDir() {
    if (!temporary_) return;
    // Removal errors are dropped, because an exception leaving a destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace App
