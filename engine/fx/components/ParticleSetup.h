#pragma once
// Particle set-ups: the asset (asset type "ParticleSetup", the ParticleConfig format plus
// "type") and the field that gives a particle system its set-up, either an asset path or the
// set-up inline as an object.
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/fx/ParticleConfig.h"
#include "engine/io/Asset.h"
#include "engine/io/FieldCodec.h"

namespace Engine {
class TypeRegistry;
}

namespace Engine::Fx {

class ParticleSetup final : public Asset {
public:
    ParticleConfig config;
};

struct ParticleSource {
    AssetRef<ParticleSetup> asset;                      // from a file
    std::shared_ptr<const ParticleConfig> inlineConfig;  // or inline
    nlohmann::json inlineJson;                          // the inline form, written back by copies

    // Null when neither is set.
    const ParticleConfig* Get() const {
        if (inlineConfig) return inlineConfig.get();
        return asset ? &asset->config : nullptr;
    }
};

// Registers the "ParticleSetup" asset loader.
void RegisterParticleSetupLoader(TypeRegistry& types);

}  // namespace Engine::Fx

namespace Engine {

template <>
struct FieldCodec<Fx::ParticleSource> {
    static void Read(const Json& j, Fx::ParticleSource& v, ReadContext& ctx);
    static Json Write(const Fx::ParticleSource& v, WriteContext& ctx);
};

}  // namespace Engine
