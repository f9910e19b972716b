/*
 * Hooks itself into the runtime on construction, then steps the tweens and the joined clients
 * phase by phase from the frame callbacks. Destruction notifies the holders, marks the shared
 * liveness flag false and, unless detached, unhooks from the runtime.
 */
#include "engine/presentation/PresentationSystems.h"

#include "engine/presentation/Presentation.h"

namespace Engine {

PresentationSystems::PresentationSystems(Runtime& runtime) : runtime_(runtime) {
    runtime_.AddSystem(this);
    runtime_.SetService<PresentationSystems>(this);
}

PresentationSystems::~PresentationSystems() {
    // Take empties the list first, so a holder that leaves during the callback does not disturb
    // this walk. The liveness flag is still true here, so links still resolve.
    for (PresentationClient* holder : List(PresentationPhase::Holders).Take()) holder->PresentationGone();
    alive_->alive = false;
    if (!attached_) return;
    runtime_.RemoveSystem(this);
    // Leaves the service alone if another instance has replaced this one.
    if (runtime_.GetService<PresentationSystems>() == this) runtime_.SetService<PresentationSystems>(nullptr);
}

PresentationSystems& PresentationSystems::Of(Runtime& runtime) {
    if (auto* systems = Find(runtime)) return *systems;
    InstallPresentation(runtime);
    return *Find(runtime);
}

void PresentationSystems::Join(PresentationPhase phase, PresentationClient& client) { List(phase).Add(&client); }
void PresentationSystems::Leave(PresentationPhase phase, PresentationClient& client) { List(phase).Remove(&client); }
std::size_t PresentationSystems::Count(PresentationPhase phase) const {
    return lists_[static_cast<std::size_t>(phase)].Count();
}

void PresentationSystems::Update(float scaledDt) {
    tweens_.Advance(scaledDt);
    for (auto phase : {PresentationPhase::Animators, PresentationPhase::Particles, PresentationPhase::Followers}) {
        List(phase).ForEach([scaledDt](PresentationClient& c) { c.PresentationStep(scaledDt); });
    }
}

void PresentationSystems::LateUpdate(float scaledDt) {
    List(PresentationPhase::Meshes).ForEach([scaledDt](PresentationClient& c) { c.PresentationStep(scaledDt); });
}

}  // namespace Engine
