/*
 * Moves a settings asset's fields to and from one text entry in the store, keyed by the asset's
 * name, so two assets of the same name share an entry. Both directions go through the reflection
 * data that FieldsOf finds. Save refuses to replace a number, and Open changes the asset only
 * after a trial read has succeeded.
 */
#include "kit/settings/SettingsAssetExtension.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "engine/io/AssetFormats.h"
#include "engine/io/DataError.h"
#include "engine/io/JsonParse.h"
#include "engine/io/Reflection.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"

namespace Zelmaron::Extension::Runtime {

namespace {
// Both callers run this first, so an asset without reflection data throws before the store is read
// or written.
const Engine::TypeInfo& FieldsOf(const Engine::Asset& asset) {
    const Engine::AssetFormat* format = asset.Format();
    if (!format || !format->reflection) {
        throw std::logic_error("settings asset '" + asset.Name() + "' is not read by reflection: its fields cannot be stored");
    }
    return *format->reflection;
}
}  // namespace

void SettingsAssetExtension::Save(const Engine::Asset& asset, Engine::Store::KeyValueStore& store) {
    const Engine::TypeInfo& fields = FieldsOf(asset);
    // A key that exists but yields no string holds a number. A missing key passes this test and is
    // created below; existing text is overwritten.
    if (store.HasKey(asset.Name()) && !store.GetString(asset.Name())) {
        throw std::runtime_error("settings asset '" + asset.Name() + "': the store's key '" + asset.Name() +
                                 "' holds a number, not settings; it is left as it is");
    }
    Engine::WriteContext ctx;
    store.SetString(asset.Name(), fields.WriteFields(&asset, ctx).dump());
    store.Save();
}

bool SettingsAssetExtension::Open(Engine::Asset& asset, const Engine::Store::KeyValueStore& store, Engine::AssetDatabase& assets) {
    const Engine::TypeInfo& fields = FieldsOf(asset);
    // A missing key is the normal case before the first save, so it is not logged.
    if (!store.HasKey(asset.Name())) return false;
    const std::string where = "stored settings '" + asset.Name() + "'";
    const std::optional<std::string> text = store.GetString(asset.Name());
    if (!text) {
        Engine::Log::Warningf("{}: a number, not the text of settings; '{}' is left as it was", where, asset.Name());
        return false;
    }
    Engine::ReadContext ctx;
    ctx.file = where;
    ctx.assets = &assets;
    try {
        const Engine::Json json = Engine::ParseJson(*text, where);
        // Read into a scratch object first, so that a bad value leaves the asset whole.
        const auto scratch = asset.Format()->create();
        // The trial read gathers its problems in ctx.errors; the real asset is read only if that
        // list is still empty.
        fields.ReadFields(scratch.get(), json, ctx, Engine::JsonPath());
        if (ctx.errors.empty()) {
            fields.ReadFields(&asset, json, ctx, Engine::JsonPath());
            return true;
        }
    } catch (const Engine::DataError& e) {
        // A thrown error joins the collected ones, so the loop below reports both kinds alike.
        ctx.errors.push_back(e);
    }
    for (const auto& error : ctx.errors) {
        Engine::Log::Warningf("{}; '{}' is left as it was", error.what(), asset.Name());
    }
    return false;
}

}  // namespace Zelmaron::Extension::Runtime
