#pragma once
// Base of assets loaded from files under the assets folder: materials, controllers, clips, particle
// set-ups, settings assets. One instance per path for the run of the program.
#include <memory>
#include <string>

namespace Engine {

struct AssetFormat;

class Asset {
public:
    virtual ~Asset() = default;

    // The asset's name: its file name without extension (or a working copy's given name).
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // Path relative to the assets folder ("materials/red.json"); empty for copies made at run time.
    const std::string& Path() const { return path_; }
    // The format it was read in (null for assets made in code).
    const AssetFormat* Format() const { return format_; }

private:
    friend class AssetDatabase;
    std::string name_;
    std::string path_;
    const AssetFormat* format_ = nullptr;
};

template <class T>
using AssetRef = std::shared_ptr<T>;

}  // namespace Engine
