#pragma once
// The formats of asset files, by the "type" name a file gives. A reflected format (settings
// assets, materials) is made empty and gets its fields read; any other format has its own loader.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include <nlohmann/json_fwd.hpp>

#include "engine/io/Asset.h"

namespace Engine {

class AssetDatabase;
struct TypeInfo;

struct AssetFormat {
    using Loader = std::function<std::shared_ptr<Asset>(const nlohmann::json& json, const std::string& file,
                                                        AssetDatabase& assets)>;
    std::string name;
    std::type_index type = typeid(void);
    const TypeInfo* reflection = nullptr;          // reflected formats
    std::function<std::shared_ptr<Asset>()> create;  // reflected formats
    Loader load;                                   // formats with a loader of their own
};

class AssetFormats {
public:
    // A name registered before (for this type or another) throws std::logic_error.
    void Add(AssetFormat format);
    const AssetFormat* Find(std::string_view name) const;

private:
    std::map<std::string, AssetFormat, std::less<>> formats_;
};

}  // namespace Engine
