#pragma once
// The data folder of a preview run (`skein sim`, `skein shot`): the one given, else a fresh
// temporary folder removed with this object, so a preview never changes the player's progress.
#include <filesystem>

namespace App {

class PreviewDataDir {
public:
    // Throws std::runtime_error when no temporary folder can be made.
    explicit PreviewDataDir(const std::filesystem::path& given);
    ~PreviewDataDir();
    PreviewDataDir(const PreviewDataDir&) = delete;
    PreviewDataDir& operator=(const PreviewDataDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
    bool temporary_ = false;
};

}  // namespace App
