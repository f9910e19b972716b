#pragma once
// A particle emitter placed in the scene (scene type "ParticleSystem").
//
// Fields: config (a particle set-up: an asset path, or the set-up inline as an object),
// playOnCreate (true/false overrides the set-up's own playOnCreate; null or absent keeps it).
//
// While enabled it advances with the frame's scaled time at its object's world pose. Every copy
// of the object runs its own simulation from the same set-up. Particles() are in the set-up's
// simulation space; WorldParticles() gives them in world space; the live ones are drawn as
// camera-facing quads.
#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/io/FieldCodec.h"
#include "engine/fx/components/ParticleSetup.h"
#include "engine/render/components/Drawable.h"

namespace Engine {
class TypeRegistry;
}

namespace Engine::Fx {

// An optional flag of a file: null or absent leaves the choice to someone else.
struct OptionalFlag {
    std::optional<bool> value;
};

class ParticleSystemComponent final : public Component, private Graphics::IDrawable {
public:
    ParticleSystemComponent() { TickOn(Tick::Particles); }
    static void Register(TypeRegistry& types);

    void Play();   // from the start, as the run's next burst (see ParticleRun)
    void Pause();  // freezes until the next Play
    void Stop();   // emission ends; live particles finish their lives
    void Clear();  // removes live particles

    bool IsPlaying() const { return system_ && system_->IsPlaying(); }
    bool IsEmitting() const { return system_ && system_->IsEmitting(); }
    std::size_t AliveCount() const { return system_ ? system_->AliveCount() : 0; }

    // The set-up in use (defaults when the component has none).
    const ParticleConfig& Config() const;
    SimulationSpace Space() const { return Config().space; }
    std::span<const Particle> Particles() const;
    // Live particles with positions in world space (a view valid until the next frame or call).
    std::span<const Particle> WorldParticles() const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void Draw(Graphics::DrawContext& context) override;
    Graphics::DrawRoom Room() const override {
        return {.particles = static_cast<std::size_t>(std::max(Config().maxParticles, 0))};
    }
    ParticleSystem& System();
    void PlayBurst(ParticleSystem& system);

    ParticleSource source_;
    OptionalFlag playOnCreate_;

    std::optional<ParticleSystem> system_;
    bool playOnEnable_ = false;
    mutable std::vector<Particle> world_;
};

}  // namespace Engine::Fx

namespace Engine {

template <>
struct FieldCodec<Fx::OptionalFlag> {
    static void Read(const Json& j, Fx::OptionalFlag& v, ReadContext& ctx);
    static Json Write(const Fx::OptionalFlag& v, WriteContext&);
};

}  // namespace Engine
