/*
 * Drives one pooled piece from its life-cycle calls and its trigger: creation looks up the tween,
 * renderer and collider once, enabling replays the tween, and a road contact after the first
 * contact deactivates the object. Both stored references are checked before use, so a piece that
 * lacks one of these parts simply goes without its effect.
 */
#include "hero/SewingThreadForPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/components/Collider.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/tween/components/TweenAnimation.h"
#include "kit/collision/Layers.h"

namespace Quib::Hero {

using Engine::Physics::Collider;

void SewingThreadForPool::Register(Engine::TypeRegistry& types) {
    types.Component<SewingThreadForPool>("SewingThreadForPool");
}

void SewingThreadForPool::OnCreate() {
    _appearAnimation = Engine::Ref<Engine::Tweens::TweenAnimation>(Get<Engine::Tweens::TweenAnimation>());
    _renderer = Engine::Ref<Engine::Graphics::MeshRenderer>(GetInChildren<Engine::Graphics::MeshRenderer>(true));
    Collider* collider = GetInChildren<Collider>(true);
    // With no collider there is nothing to subscribe to; the tween and the material still work.
    if (!collider) return;
    // The first contact is the piece settling where it was put, whatever it touches.
    Disposables().Add(collider->OnTriggerEnter()
                          .Skip(1)
                          .Where([this](Collider* const& other) {
                              // Contacts that arrive while the object is inactive are dropped, so
                              // a hidden piece is not hidden again.
                              return GetGameObject().ActiveInHierarchy() &&
                                     other->GetGameObject().Layer() == Zelmaron::Collision::Layers::RoadLayer;
                          })
                          .Subscribe([this](Collider* const&) { GetGameObject().SetActive(false); }));
}

void SewingThreadForPool::OnEnable() {
    if (Engine::Tweens::TweenAnimation* tween = _appearAnimation.Get()) tween->Restart();
}

void SewingThreadForPool::ChangeMaterial(Engine::AssetRef<Engine::Graphics::Material> material) {
    if (Engine::Graphics::MeshRenderer* renderer = _renderer.Get()) renderer->SetMaterial(std::move(material));
}

}  // namespace Quib::Hero
