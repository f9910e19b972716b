/*
 * Builds the runtime's shared list of settings copies when a service is created, then saves and
 * empties that list when one is destroyed. Each listed asset is copied, overlaid with its stored
 * text and appended, so later edits touch the copy. The list is runtime state rather than a
 * member, which lets the static lookup reach it without a service instance.
 */
#include "kit/settings/SettingService.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Log.h"
#include "kit/settings/SettingsAssetExtension.h"

namespace Zelmaron::Settings {

using Extension::Runtime::SettingsAssetExtension;

void SettingService::Register(Engine::TypeRegistry& types) {
    types.Component<SettingService>("SettingService").Field("settingsContainer", &SettingService::settingsContainer);
}

using Copied = std::vector<std::shared_ptr<Engine::Asset>>;

Copied* SettingService::Copies() {
    Engine::Runtime* runtime = Engine::Runtime::Active();
    return runtime ? &runtime->State<Copied>() : nullptr;
}

Copied& SettingService::Sources() const { return GetRuntime().State<Copied>(); }

void SettingService::OnCreate() {
    GetGameObject().DontDestroyOnLoad();
    if (!settingsContainer) {
        Engine::Log::Warningf("SettingService on '{}' has no settings container: no settings are loaded", GetGameObject().Name());
        return;
    }
    Engine::Runtime& runtime = GetRuntime();
    const Engine::Store::KeyValueStore* store = runtime.StoreService();
    if (!store) Engine::Log::Warning("SettingService: no persistent store: settings keep their shipped values and are not saved");
    const auto& sources = settingsContainer->Sources();
    for (std::size_t i = 0; i < sources.size(); ++i) {
        if (!sources[i]) {
            Engine::Log::Warningf("{}: /sources/{}: no asset; skipped", settingsContainer->Path(), i);
            continue;
        }
        std::shared_ptr<Engine::Asset> copy;
        // Only a std::logic_error skips the entry; any other exception leaves OnCreate, with the
        // earlier copies still listed.
        try {
            copy = runtime.Assets().Copy(*sources[i]);
        } catch (const std::logic_error& e) {
            Engine::Log::Errorf("{}: /sources/{}: {}; skipped", settingsContainer->Path(), i, e.what());
            continue;
        }
        // The result is not needed: a copy with no stored text, or with unreadable text, keeps its
        // shipped values and is listed all the same.
        if (store) SettingsAssetExtension::Open(*copy, *store, runtime.Assets());
        Sources().push_back(std::move(copy));
    }
}

void SettingService::OnDestroy() {
    if (Engine::Store::KeyValueStore* store = GetRuntime().StoreService()) {
        for (const auto& copy : Sources()) {
            // The try sits inside the loop so that one copy that fails to save does not stop the
            // rest.
            try {
                SettingsAssetExtension::Save(*copy, *store);
            } catch (const std::exception& e) {
                Engine::Log::Errorf("SettingService: {}", e.what());
            }
        }
    }
    Sources().clear();
}

}  // namespace Zelmaron::Settings
