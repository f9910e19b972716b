/*
 * Registers, once per registry, the loader that builds a SoundBank from its JSON.
 */
#include "engine/audio/components/AudioComponents.h"

#include "engine/audio/SoundBank.h"
#include "engine/core/TypeRegistry.h"

namespace Engine::Audio {

void RegisterComponents(TypeRegistry& types) {
    // A false result ends the call here, before the loader is added.
    if (!types.AddLibrary("engine/audio")) return;
    types.AssetLoader<SoundBank>("SoundBank", [](const nlohmann::json& json, const std::string& file,
                                                 AssetDatabase& assets) -> std::shared_ptr<Asset> {
        return SoundBank::FromJson(json, file, assets);
    });
}

}  // namespace Engine::Audio
