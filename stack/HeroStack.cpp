#include "stack/HeroStack.h"

#include <cfenv>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/spline/components/SplineMeshComponent.h"
#include "flow/effects/ParticleEffectSwitch.h"
#include "kit/bus/CollectiblesMessages.h"
#include "kit/bus/HeroMessages.h"
#include "kit/bus/MessageExtension.h"
#include "stack/QuillingMirrorSplineStack.h"
#include "stack/StackSettings.h"

namespace Quib::Hero {

using Zelmaron::Effects::GlobalEffect;
using Zelmaron::Effects::ParticleEffectSwitch;
using Zelmaron::MessageExtension;

void HeroStack::Register(Engine::TypeRegistry& types) { types.Component<HeroStack>("HeroStack"); }

void HeroStack::OnCreate() {
    Stack::StackSettings* settings = GetInParents<Stack::StackSettings>();
    if (!settings) throw std::runtime_error("HeroStack needs a StackSettings on its object or a parent");
    _stackSettings = Engine::Ref<Stack::StackSettings>(settings);

    const auto meshes = GetGameObject().GetAllInChildren<Engine::Splines::SplineMeshComponent>();
    _stack = std::make_unique<Stack::QuillingMirrorSplineStack>(*settings, meshes);

    // The nearest integer (halves to even) of meshes ÷ per-unit size × 0.5, in single precision.
    const float pairs = static_cast<float>(meshes.size()) / static_cast<float>(settings->SplineSizeChangePerUnit()) * 0.5f;
    _maxNumberOfThreads = std::isfinite(pairs) ? static_cast<int>(std::nearbyint(pairs)) : 0;

    for (ParticleEffectSwitch* effect : GetGameObject().GetAllInChildren<ParticleEffectSwitch>()) {
        if (effect->Name() == GlobalEffect::StackCollected) {
            _stackCollectedEffect = Engine::Ref<ParticleEffectSwitch>(effect);
            break;
        }
    }
}

void HeroStack::OnStart() {
    // Skip the value published on subscription, whatever it is: threads given before this first
    // frame must still announce their drop to zero.
    Disposables().Add(_currentIndex.AsObservable()
                          .Skip(1)
                          .Where([](const int& count) { return count == 0; })
                          .Subscribe([](const int&) { MessageExtension::Publish(Message::HeroStackIsEmptyMessage{}); }));
    MessageExtension::Publish(Collectibles::Message::HeroStackLinkMessage(this));
}

void HeroStack::AddThread(int count) {
    if (ParticleEffectSwitch* effect = _stackCollectedEffect.Get()) {
        Engine::Transform& original = effect->GetTransform();
        Engine::GameObject& copy = GetRuntime().Copy(effect->GetGameObject(), original.Parent(), false);
        copy.GetTransform().SetPosition(original.Position());
        copy.GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        if (auto* copied = copy.Get<ParticleEffectSwitch>()) copied->Play();
    }
    for (int i = 0; i < count; ++i) {
        if (_currentIndex.Value() + 1 > _maxNumberOfThreads) return;
        _currentIndex.SetValue(_currentIndex.Value() + 1);
        _stack->AddUnit();
    }
}

bool HeroStack::TryRemove() {
    if (_currentIndex.Value() - 1 < 0) return false;
    _currentIndex.SetValue(_currentIndex.Value() - 1);  // may announce the empty stack, synchronously
    _stack->RemoveUnit();
    return true;
}

}  // namespace Quib::Hero
