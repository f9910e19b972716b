#include "engine/io/AssetDatabase.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/io/AssetFormats.h"
#include "engine/io/Reflection.h"

namespace Engine {

AssetDatabase::AssetDatabase(std::filesystem::path root, const AssetFormats& formats)
    : root_(std::move(root)), formats_(formats) {}

nlohmann::json AssetDatabase::ReadJson(const std::string& path) const {
    if (path.find("..") != std::string::npos || std::filesystem::path(path).is_absolute()) {
        throw DataError(path, "", "asset paths are relative to the assets folder and stay inside it");
    }
    std::ifstream in(root_ / path, std::ios::binary);
    if (!in) throw DataError(path, "", "file not found under " + root_.string());
    std::stringstream text;
    text << in.rdbuf();
    try {
        return nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        throw DataError(path, "", std::string("malformed JSON: ") + e.what());
    }
}

std::shared_ptr<Asset> AssetDatabase::LoadAny(const std::string& path) {
    if (auto it = cache_.find(path); it != cache_.end()) return it->second;
    if (std::find(loading_.begin(), loading_.end(), path) != loading_.end()) {
        throw DataError(path, "", "asset refers to itself");
    }
    nlohmann::json json = ReadJson(path);
    if (!json.is_object() || !json.contains("type") || !json["type"].is_string()) {
        throw DataError(path, "/type", "an asset file is an object with a \"type\" name");
    }
    const std::string typeName = json["type"].get<std::string>();
    loading_.push_back(path);
    struct PopGuard {
        std::vector<std::string>& v;
        ~PopGuard() { v.pop_back(); }
    } guard{loading_};

    const AssetFormat* format = formats_.Find(typeName);
    if (!format) throw DataError(path, "/type", "unknown asset type '" + typeName + "'");
    std::shared_ptr<Asset> asset;
    if (format->load) {
        asset = format->load(json, path, *this);
    } else {
        asset = format->create();
        ReadContext ctx;
        ctx.file = path;
        ctx.assets = this;
        format->reflection->ReadFields(asset.get(), json, ctx, "", {"type", "name"});
        if (!ctx.errors.empty()) throw ctx.errors.front();
    }
    asset->format_ = format;
    asset->path_ = path;
    asset->name_ = json.contains("name") && json["name"].is_string() ? json["name"].get<std::string>()
                                                                       : std::filesystem::path(path).stem().string();
    cache_.emplace(path, asset);
    return asset;
}

std::shared_ptr<Asset> AssetDatabase::Copy(const Asset& original) {
    const AssetFormat* format = original.Format();
    if (!format || !format->reflection) throw std::logic_error("only reflected assets can be copied: " + original.Name());
    auto copy = format->create();
    copy->format_ = format;
    WriteContext wctx;
    const nlohmann::json fields = format->reflection->WriteFields(&original, wctx);
    ReadContext rctx;
    rctx.assets = this;
    format->reflection->ReadFields(copy.get(), fields, rctx, "");
    copy->name_ = original.Name();
    return copy;
}

}  // namespace Engine
