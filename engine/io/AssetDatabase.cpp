/*
 * Loads data files from one root folder and turns asset files into shared objects. LoadAny reads
 * the JSON, finds the format by its "type" and lets that format build the asset, by its own load
 * function or by reflection. Finished assets are cached by path, so later calls share one
 * instance, while parsed documents have a separate cache. Problems with paths or file content are
 * reported as DataError naming the path.
 */
#include "engine/io/AssetDatabase.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/io/AssetFormats.h"
#include "engine/io/JsonDocument.h"
#include "engine/io/ObjectReader.h"
#include "engine/io/Reflection.h"

namespace Engine {

AssetDatabase::AssetDatabase(std::filesystem::path root, const AssetFormats& formats)
    : root_(std::move(root)), formats_(formats) {}

std::string AssetDatabase::ReadFile(const std::string& path) const {
    // The ".." test covers the whole string, so a harmless name such as "a..b.json" is refused as
    // well.
    if (path.empty() || path.find("..") != std::string::npos || path.find('\0') != std::string::npos ||
        std::filesystem::path(path).is_absolute()) {
        throw DataError(path, "", "asset paths are relative to the assets folder and stay inside it");
    }
    const std::filesystem::path file = root_ / path;
    std::error_code ec;
    // With the error code given, a failed lookup returns false instead of throwing a filesystem
    // exception, and so ends in the same DataError.
    if (!std::filesystem::is_regular_file(file, ec)) {
        throw DataError(path, "", "file not found under " + root_.string());
    }
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxFileBytes) {
        // Shifting by 20 turns bytes into MiB: 1048576 >> 20 is 1.
        throw DataError(path, "", "a data file is at most " + std::to_string(kMaxFileBytes >> 20) + " MiB");
    }
    std::ifstream in(file, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    // A file that shrank after its size was taken gives a short read and fails; an empty file
    // gives an empty string.
    if (!in || !in.read(text.data(), static_cast<std::streamsize>(size)) || in.gcount() != static_cast<std::streamsize>(size)) {
        throw DataError(path, "", "cannot read the file under " + root_.string());
    }
    return text;
}

JsonDocument AssetDatabase::ReadDocument(const std::string& path) const { return JsonDocument::Parse(ReadFile(path), path); }

// Parses a path on first use and keeps the result. A read or parse that throws stores nothing, so
// the next call tries again.
const JsonDocument& AssetDatabase::Document(const std::string& path) {
    if (const auto it = documents_.find(path); it != documents_.end()) return it->second;
    return documents_.emplace(path, ReadDocument(path)).first->second;
}

nlohmann::json AssetDatabase::ReadJson(const std::string& path) const { return ToJson(ReadDocument(path).Root()); }

std::shared_ptr<Asset> AssetDatabase::LoadAny(const std::string& path) {
    if (auto it = cache_.find(path); it != cache_.end()) return it->second;
    // An asset enters the cache only when finished, so a path still in loading_ means a cycle: if
    // A loads B and B asks for A, the inner call throws here instead of recursing without end.
    if (std::find(loading_.begin(), loading_.end(), path) != loading_.end()) {
        throw DataError(path, "", "asset refers to itself");
    }
    nlohmann::json json = ReadJson(path);
    if (!json.is_object()) throw DataError(path, "", "an asset file is an object with a \"type\" name");
    ReadContext ctx;
    ctx.file = path;
    ctx.assets = this;
    const JsonPath root;
    // The file name is the fallback: "materials/red.json" is named "red" unless the file has a
    // "name" entry.
    std::string name = std::filesystem::path(path).stem().string();
    if (const auto it = json.find("name"); it != json.end()) name = ReadValue<std::string>(*it, ctx, root / "name");
    const auto type = json.find("type");
    if (type == json.end()) throw DataError(path, "/type", "an asset file is an object with a \"type\" name");
    const std::string typeName = ReadValue<std::string>(*type, ctx, root / "type");
    const AssetFormat* format = formats_.Find(typeName);
    if (!format) throw DataError(path, "/type", "unknown asset type '" + typeName + "'");

    loading_.push_back(path);
    // Removes the path on return and on a throw alike; otherwise a failed load would make the next
    // attempt look like a cycle. Nested loads have removed their own entries by then, so the last
    // one is this path.
    struct PopGuard {
        std::vector<std::string>& v;
        ~PopGuard() { v.pop_back(); }
    } guard{loading_};
    std::shared_ptr<Asset> asset;
    if (format->load) {
        try {
            asset = format->load(json, path, *this);
        } catch (const nlohmann::json::exception& e) {
            throw DataError(path, "", e.what());
        }
    } else {
        asset = format->create();
        // "type" and "name" are passed along because they were already read above and belong to
        // the file, not to the asset's fields.
        format->reflection->ReadFields(asset.get(), json, ctx, root, {"type", "name"});
        if (!ctx.errors.empty()) throw ctx.errors.front();
    }
    asset->format_ = format;
    asset->path_ = path;
    asset->name_ = std::move(name);
    // Reached only after a successful load, so a failed asset is never handed out from the cache.
    cache_.emplace(path, asset);
    return asset;
}

// Copies by writing the fields to JSON and reading them into a new object, so just what reflection
// covers is carried over. The copy keeps the name and format, has an empty path and stays out of
// the cache, so LoadAny still returns the original.
std::shared_ptr<Asset> AssetDatabase::Copy(const Asset& original) {
    const AssetFormat* format = original.Format();
    if (!format || !format->reflection) throw std::logic_error("only reflected assets can be copied: " + original.Name());
    auto copy = format->create();
    copy->format_ = format;
    WriteContext wctx;
    const nlohmann::json fields = format->reflection->WriteFields(&original, wctx);
    ReadContext rctx;
    rctx.assets = this;
    format->reflection->ReadFields(copy.get(), fields, rctx, JsonPath());
    copy->name_ = original.Name();
    return copy;
}

}  // namespace Engine
