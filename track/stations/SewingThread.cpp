/*
 * Keeps one piece of thread invisible and flat until it is sewn. OnCreate records the scale and
 * centre that the piece was placed with, then hides it; FoldOut later tweens back to that recorded
 * scale.
 */
#include "track/stations/SewingThread.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Log.h"
#include "engine/physics/components/Collider.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/tween/components/Tween.h"

namespace Quib::Interactive {

void SewingThread::Register(Engine::TypeRegistry& types) {
    types.Component<SewingThread>("SewingThread").Field("model", &SewingThread::model);
}

void SewingThread::OnCreate() {
    if (Engine::Transform* m = model.Get()) {
        // The scale must be saved before x is set to 0, or FoldOut would unfold to a flat piece.
        _initialScale = m->LocalScale();
        m->SetLocalScale({0.0f, _initialScale.y, _initialScale.z});
    } else {
        Engine::Log::Errorf("SewingThread on '{}': no model; it never unfolds", GetGameObject().Name());
    }
    _renderer = Engine::Ref<Engine::Graphics::MeshRenderer>(GetInChildren<Engine::Graphics::MeshRenderer>());
    if (Engine::Graphics::MeshRenderer* renderer = _renderer.Get()) renderer->SetEnabled(false);
    // Only a collider on this very object counts here. The centre is taken once, so later movement
    // of the piece does not change it.
    if (const auto* collider = Get<Engine::Physics::Collider>()) {
        _centerPosition = collider->Bounds().Center();
    } else {
        Engine::Log::Errorf("SewingThread on '{}': no collider on its object; its centre is its position", GetGameObject().Name());
        _centerPosition = GetTransform().Position();
    }
}

// The renderer and the model are handled apart: with one of them gone, the other still does its
// part.
void SewingThread::FoldOut(float time, Engine::Tweens::Ease ease, Engine::AssetRef<Engine::Graphics::Material> newMaterial) {
    if (Engine::Graphics::MeshRenderer* renderer = _renderer.Get()) {
        renderer->SetEnabled(true);
        renderer->SetMaterial(std::move(newMaterial));
    }
    if (Engine::Transform* m = model.Get()) Engine::Tweens::Tween::LocalScale(*m, _initialScale, time).SetEase(ease);
}

}  // namespace Quib::Interactive
