/*
 * Reads particle set-ups as standalone assets or as a component field that holds either an asset
 * path or an inline object. Both forms are parsed by ParticleConfig::FromJson.
 */
#include "engine/fx/components/ParticleSetup.h"

#include "engine/core/TypeRegistry.h"
#include "engine/io/AssetDatabase.h"
#include "engine/io/NestedFieldError.h"

namespace Engine::Fx {

void RegisterParticleSetupLoader(TypeRegistry& types) {
    types.AssetLoader<ParticleSetup>("ParticleSetup", [](const nlohmann::json& json, const std::string& file,
                                                      AssetDatabase&) -> std::shared_ptr<Asset> {
        // Works on a copy because the asset's own keys are removed before the rest is parsed as a
        // set-up.
        nlohmann::json body = json;
        body.erase("type");
        body.erase("name");
        auto setup = std::make_shared<ParticleSetup>();
        setup->config = ParticleConfig::FromJson(body, file);
        return setup;
    });
}

}  // namespace Engine::Fx

namespace Engine {

void FieldCodec<Fx::ParticleSource>::Read(const Json& j, Fx::ParticleSource& v, ReadContext& ctx) {
    // Cleared first so that an old inline set-up cannot outlive a switch to an asset path; Get()
    // prefers the inline one.
    v = Fx::ParticleSource{};
    if (j.is_null()) return;
    if (j.is_string()) {
        FieldCodec<AssetRef<Fx::ParticleSetup>>::Read(j, v.asset, ctx);
        return;
    }
    if (!j.is_object()) throw FieldError{"expected a particle set-up path or an inline set-up object"};
    try {
        v.inlineConfig = std::make_shared<const Fx::ParticleConfig>(Fx::ParticleConfig::FromJson(j, ctx.file));
    } catch (const DataError& e) {
        throw Presentation::NestedFieldError(e);
    }
    // Kept as read, so Write returns the same object instead of rebuilding it from the config.
    v.inlineJson = j;
}

Json FieldCodec<Fx::ParticleSource>::Write(const Fx::ParticleSource& v, WriteContext& ctx) {
    if (v.inlineConfig) return v.inlineJson;
    return FieldCodec<AssetRef<Fx::ParticleSetup>>::Write(v.asset, ctx);
}

}  // namespace Engine
