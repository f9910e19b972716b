#pragma once
// Loads assets by path relative to the assets folder, once per path for the run of the program.
// Asset files are JSON objects with a "type": one of the registered asset formats.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json_fwd.hpp>

#include "engine/io/Asset.h"
#include "engine/io/DataError.h"
#include "engine/io/JsonDocument.h"

namespace Engine {

class AssetFormats;

class AssetDatabase {
public:
    static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;  // a data file's size

    AssetDatabase(std::filesystem::path root, const AssetFormats& formats);

    const std::filesystem::path& Root() const { return root_; }

    // Throws DataError (naming the file and the JSON path) for missing or bad files.
    std::shared_ptr<Asset> LoadAny(const std::string& path);
    template <class T>
    std::shared_ptr<T> Load(const std::string& path) {
        auto asset = LoadAny(path);
        auto typed = std::dynamic_pointer_cast<T>(asset);
        if (!typed) throw DataError(path, "/type", "asset is not of the expected type");
        return typed;
    }

    // A working copy of a reflected asset (same fields, no path).
    std::shared_ptr<Asset> Copy(const Asset& original);

    // Reads a file under the root (at most 64 MiB); throws DataError on failure.
    std::string ReadFile(const std::string& path) const;
    // Reads and parses a JSON file under the root; throws DataError on failure.
    JsonDocument ReadDocument(const std::string& path) const;
    // The same, parsed once for the run of the program (templates placed by every load).
    const JsonDocument& Document(const std::string& path);
    // The same as the value codec's JSON.
    nlohmann::json ReadJson(const std::string& path) const;

private:
    std::filesystem::path root_;
    const AssetFormats& formats_;
    struct PathHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view path) const { return std::hash<std::string_view>{}(path); }
    };
    std::unordered_map<std::string, std::shared_ptr<Asset>, PathHash, std::equal_to<>> cache_;
    std::unordered_map<std::string, JsonDocument, PathHash, std::equal_to<>> documents_;
    std::vector<std::string> loading_;  // cycle detection
};

}  // namespace Engine
