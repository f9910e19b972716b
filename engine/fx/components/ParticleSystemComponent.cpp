/*
 * Runs one particle simulation per component and hands its live particles to the render world. The
 * simulation is built lazily from the set-up by System(), which OnCreate calls, and from then on
 * Config() answers from the simulation's own copy. Starting goes through PlayBurst, either from
 * Play() or from the first enabling when the set-up or the flag asks for it. OnUpdate advances the
 * simulation at the object's pose, and Draw reads it back through WorldParticles().
 */
#include "engine/fx/components/ParticleSystemComponent.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/fx/ParticleRun.h"
#include "engine/render/components/RenderWorld.h"

namespace Engine::Fx {

void ParticleSystemComponent::Register(TypeRegistry& types) {
    types.Component<ParticleSystemComponent>("ParticleSystem")
        .Field("config", &ParticleSystemComponent::source_)
        .Field("playOnCreate", &ParticleSystemComponent::playOnCreate_);
}

// Looks in the simulation first, then in the inline or asset set-up, then in shared defaults, so
// the reference is valid even for a component with no set-up.
const ParticleConfig& ParticleSystemComponent::Config() const {
    static const ParticleConfig defaults;
    if (system_) return system_->Config();
    const ParticleConfig* config = source_.Get();
    return config ? *config : defaults;
}

ParticleSystem& ParticleSystemComponent::System() {
    if (!system_) {
        ParticleConfig config = Config();
        config.playOnCreate = false;  // this component decides when it starts
        system_.emplace(std::move(config));
        // A negative maxParticles counts as 0 here; cast unclamped, -1 would become a huge size
        // and the reserve would throw.
        world_.reserve(static_cast<std::size_t>(std::max(system_->Config().maxParticles, 0)));
    }
    return *system_;
}

void ParticleSystemComponent::OnCreate() {
    // A prepared system (made while inactive) starts when it is first switched on.
    playOnEnable_ = playOnCreate_.value.value_or(Config().playOnCreate);
    // Must follow the line above: System() clears playOnCreate in its copy, and Config() reads
    // that copy once it exists, so the set-up's own choice would be lost.
    System();
    GetRuntime().GetSystem<Graphics::RenderWorld>().Count(*this);
}

void ParticleSystemComponent::OnDestroy() {
    // Uses FindSystem and tests the result, so destruction also works when the runtime has no
    // render world to uncount from.
    if (auto* world = GetRuntime().FindSystem<Graphics::RenderWorld>()) world->Uncount(*this);
}

// Clearing playOnEnable_ makes the automatic start a one-time event: switching the object off and
// on later does not restart the effect, nor does enabling it after an explicit Play(). Each start
// takes the next burst number along with the run's seed.
void ParticleSystemComponent::PlayBurst(ParticleSystem& system) {
    playOnEnable_ = false;
    ParticleRun& run = GetRuntime().State<ParticleRun>();
    system.Play(run.NextBurst(), run.seed);
}

void ParticleSystemComponent::OnEnable() {
    GetRuntime().GetSystem<Graphics::RenderWorld>().Add(*this, this);
    if (playOnEnable_ && !System().IsPlaying()) PlayBurst(System());
}
void ParticleSystemComponent::OnDisable() { GetRuntime().GetSystem<Graphics::RenderWorld>().Remove(*this); }

void ParticleSystemComponent::Play() { PlayBurst(System()); }
void ParticleSystemComponent::Pause() { System().Pause(); }
void ParticleSystemComponent::Stop() { System().Stop(); }
void ParticleSystemComponent::Clear() { System().Clear(); }

std::span<const Particle> ParticleSystemComponent::Particles() const {
    return system_ ? system_->Particles() : std::span<const Particle>();
}

// A world-space simulation is returned directly, without a copy. Otherwise the particles are
// copied into world_ and only their positions are converted, with the object's current position
// and rotation; the simulation keeps its local ones. The next such call overwrites world_, which
// ends the earlier view.
std::span<const Particle> ParticleSystemComponent::WorldParticles() const {
    if (!system_) return {};
    if (system_->Space() == SimulationSpace::World) return system_->Particles();
    const Transform& t = GetTransform();
    const glm::vec3 position = t.Position();
    const glm::quat rotation = t.Rotation();
    world_.assign(system_->Particles().begin(), system_->Particles().end());
    for (Particle& p : world_) p.position = system_->LocalToWorld(p.position, position, rotation);
    return world_;
}

void ParticleSystemComponent::OnUpdate() {
    // An idle system (nothing emitting, nothing alive) has nothing to advance: its pose is not read.
    if (!system_ || (!system_->IsEmitting() && system_->AliveCount() == 0)) return;
    const Transform& t = GetTransform();
    system_->Advance(GetRuntime().GetTime().DeltaTime(), t.Position(), t.Rotation());
}

void ParticleSystemComponent::Draw(Graphics::DrawContext& context) {
    for (const Particle& p : WorldParticles()) context.list.particles.push_back({p.position, p.size, p.color, false});
}

}  // namespace Engine::Fx

namespace Engine {

// Keeps three states apart: null empties the flag, while true and false are both stored as a
// choice. A stored false therefore beats a set-up whose playOnCreate is true, because value_or in
// OnCreate falls back only when the flag is empty.
void FieldCodec<Fx::OptionalFlag>::Read(const Json& j, Fx::OptionalFlag& v, ReadContext& ctx) {
    if (j.is_null()) {
        v.value.reset();
        return;
    }
    bool flag = false;
    FieldCodec<bool>::Read(j, flag, ctx);
    v.value = flag;
}

Json FieldCodec<Fx::OptionalFlag>::Write(const Fx::OptionalFlag& v, WriteContext&) {
    return v.value ? Json(*v.value) : Json(nullptr);
}

}  // namespace Engine
