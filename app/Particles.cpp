/*
 * Walks each root's transform tree depth first and appends one billboard per particle of the
 * enabled systems to `out`, which is not emptied first.
 */
#include "app/Particles.h"

#include "engine/core/Runtime.h"
#include "engine/presentation/ParticleSystemComponent.h"

namespace App {

namespace {
void Visit(const Engine::Transform& t, std::vector<Engine::Render::Billboard>& out) {
    const Engine::GameObject& object = t.GetGameObject();
    // Returning here skips the children too, so a system below an inactive parent adds nothing
    // even if its own object is active.
    if (!object.ActiveSelf() || object.IsDestroyed()) return;
    for (const auto& c : object.Components()) {
        const auto* system = dynamic_cast<const Engine::Fx::ParticleSystemComponent*>(c.get());
        if (!system || !system->Enabled()) continue;
        for (const auto& p : system->WorldParticles()) out.push_back({p.position, p.size, p.color, false});
    }
    for (const Engine::Transform* child : t.Children()) Visit(*child, out);
}
}  // namespace

void CollectParticles(Engine::Runtime& runtime, std::vector<Engine::Render::Billboard>& out) {
    for (const Engine::GameObject* root : runtime.Roots()) Visit(root->GetTransform(), out);
}

}  // namespace App
