#pragma once
// One per runtime: owns the tweens and advances the presentation components in the frame loop.
//
// Update phase (after components, streams and waits): tweens, then animators, then particle
// systems, then spline followers place their objects. Late update phase (after the components'
// late hooks): spline meshes rebuild what changed. Time is the frame's scaled time.
//
// Components join a phase while they are enabled. They hold the systems through a
// PresentationLink, which reads as null once the systems are gone, so systems owned outside the
// runtime may go first; tween handles held by game code check the same liveness.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/presentation/ClientList.h"
#include "engine/presentation/TweenDriver.h"

namespace Engine {

class PresentationSystems;

class PresentationClient {
public:
    // Called once per frame in the client's phase while it is joined.
    virtual void PresentationStep(float dt) = 0;
    // The systems are being destroyed: release whatever refers to their tweens.
    virtual void PresentationGone() {}

protected:
    ~PresentationClient() = default;
};

enum class PresentationPhase : std::uint8_t {
    Animators,  // update
    Particles,  // update
    Followers,  // update
    Meshes,     // late update
    Holders,    // never stepped: told when the systems go away
    Count
};

class PresentationSystems final : public System {
public:
    explicit PresentationSystems(Runtime& runtime);
    ~PresentationSystems() override;
    PresentationSystems(const PresentationSystems&) = delete;
    PresentationSystems& operator=(const PresentationSystems&) = delete;

    // The runtime's systems, or null before InstallPresentation.
    static PresentationSystems* Find(const Runtime& runtime) { return runtime.GetService<PresentationSystems>(); }
    // The runtime's systems, installing them when missing.
    static PresentationSystems& Of(Runtime& runtime);

    Runtime& GetRuntime() const { return runtime_; }
    Tweens::TweenDriver& Tweens() { return tweens_; }
    const std::shared_ptr<detail::Anchor>& Liveness() const { return alive_; }

    void Join(PresentationPhase phase, PresentationClient& client);
    void Leave(PresentationPhase phase, PresentationClient& client);
    std::size_t Count(PresentationPhase phase) const;

    // The runtime owns these systems and destroys them while it is torn down: from then on the
    // destructor must not call back into it.
    void DetachFromRuntime() { attached_ = false; }

    void Update(float scaledDt) override;
    void LateUpdate(float scaledDt) override;

private:
    Presentation::ClientList<PresentationClient>& List(PresentationPhase phase) { return lists_[static_cast<std::size_t>(phase)]; }

    Runtime& runtime_;
    Tweens::TweenDriver tweens_;
    std::array<Presentation::ClientList<PresentationClient>, static_cast<std::size_t>(PresentationPhase::Count)> lists_;
    std::shared_ptr<detail::Anchor> alive_ = std::make_shared<detail::Anchor>();
    bool attached_ = true;
};

// A component's weak hold on the systems; Get() is null once they are destroyed.
class PresentationLink {
public:
    void Attach(PresentationSystems& systems) {
        systems_ = &systems;
        alive_ = systems.Liveness();
    }
    void Reset() {
        systems_ = nullptr;
        alive_.reset();
    }
    PresentationSystems* Get() const { return alive_ && alive_->alive ? systems_ : nullptr; }

    // Joins or leaves a phase (no-ops without systems).
    void Join(PresentationPhase phase, PresentationClient& client) const {
        if (auto* s = Get()) s->Join(phase, client);
    }
    void Leave(PresentationPhase phase, PresentationClient& client) const {
        if (auto* s = Get()) s->Leave(phase, client);
    }

private:
    PresentationSystems* systems_ = nullptr;
    std::shared_ptr<detail::Anchor> alive_;
};

}  // namespace Engine
