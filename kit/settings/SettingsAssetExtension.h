#pragma once
// A settings asset in the persistent store: the JSON text of its fields under the asset's name.
namespace Engine {
class Asset;
class AssetDatabase;
namespace Store {
class KeyValueStore;
}
}  // namespace Engine

namespace Zelmaron::Extension::Runtime {

class SettingsAssetExtension {
public:
    // Writes the asset's fields under its name and saves the store. Throws std::runtime_error when
    // the key holds a number (another service's value, never overwritten) or the store cannot
    // save, std::logic_error for an asset that is not read by reflection.
    static void Save(const Engine::Asset& asset, Engine::Store::KeyValueStore& store);
    // Overwrites the asset's fields from the text stored under its name; true when it did. Without
    // such a key the asset is left as it is; a stored value that is not the JSON of this asset's
    // fields is reported to the log and leaves every field as it was.
    static bool Open(Engine::Asset& asset, const Engine::Store::KeyValueStore& store, Engine::AssetDatabase& assets);
};

}  // namespace Zelmaron::Extension::Runtime
