/*
 * Keeps asset formats in a map keyed by their name; Add refuses a name already taken, and Find
 * hands out pointers into the map that stay valid as more formats are added.
 */
#include "engine/io/AssetFormats.h"

#include <stdexcept>

namespace Engine {

void AssetFormats::Add(AssetFormat format) {
    if (auto it = formats_.find(format.name); it != formats_.end()) {
        if (it->second.type == format.type) throw std::logic_error("asset type '" + format.name + "' is registered twice");
        throw std::logic_error("asset type name '" + format.name + "' is registered for two different types");
    }
    // Copied first, so the key does not depend on the format being moved.
    std::string name = format.name;
    formats_.emplace(std::move(name), std::move(format));
}

const AssetFormat* AssetFormats::Find(std::string_view name) const {
    auto it = formats_.find(name);
    return it == formats_.end() ? nullptr : &it->second;
}

}  // namespace Engine
