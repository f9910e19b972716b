/*
 * Keeps the thread count and passes each step on to the drawn coil. OnCreate builds the coil,
 * derives the maximum and prepares the effect copies, so it has to run before AddThread and
 * TryRemove, which use _stack without a null test. Both move _currentIndex by one and then call
 * the coil once, which keeps their calls in step. Subscribers to the count run inside SetValue, so
 * they see the new number before the coil hears of it.
 */
#include "stack/HeroStack.h"

#include <cfenv>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/fx/components/ParticleSystemComponent.h"
#include "engine/spline/components/SplineMeshComponent.h"
#include "flow/effects/ParticleEffectSwitch.h"
#include "kit/bus/CollectiblesMessages.h"
#include "kit/bus/HeroMessages.h"
#include "kit/bus/MessageExtension.h"
#include "stack/HeroStackLinkMessage.h"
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
    // Twelve meshes at 0.25 per unit give 12 ÷ 0.25 × 0.5 = 24, that is six pairs of four units. A
    // size of 0 makes the quotient infinite, or NaN without meshes; the maximum is then 0 and
    // AddThread adds nothing.
    _maxNumberOfThreads = std::isfinite(pairs) ? static_cast<int>(std::nearbyint(pairs)) : 0;

    for (ParticleEffectSwitch* effect : GetGameObject().GetAllInChildren<ParticleEffectSwitch>()) {
        if (effect->Name() == GlobalEffect::StackCollected) {
            _stackCollectedEffect = Engine::Ref<ParticleEffectSwitch>(effect);
            break;
        }
    }
    // The copies that stay are made at load, so that collecting during play makes none.
    if (ParticleEffectSwitch* effect = _stackCollectedEffect.Get()) {
        // Eight spares plus the one about to play: with all nine finished, TakeFinishedCopy hands
        // out one and keeps the other eight, destroying none.
        constexpr int kWarm = static_cast<int>(kSpareEffectCopies) + 1;
        for (Engine::GameObject* object :
             GetRuntime().Copies(effect->GetGameObject(), kWarm, effect->GetTransform().Parent(), false)) {
            object->GetTransform().SetPosition(effect->GetTransform().Position());
            object->GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            if (ParticleEffectSwitch* copy = object->Get<ParticleEffectSwitch>()) _effectCopies.emplace_back(copy);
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
    // Sent once the subscription is in place, so a count changed by a receiver of the link is
    // already watched.
    MessageExtension::Publish(Collectibles::Message::HeroStackLinkMessage(this));
}

// A copy is finished once its particles are gone; spares beyond a few are destroyed, so the
// copies stay as many as play at once.
ParticleEffectSwitch* HeroStack::TakeFinishedCopy() {
    ParticleEffectSwitch* taken = nullptr;
    std::size_t spares = 0;
    // The counters are captured by reference because the algorithm may copy the predicate. With
    // twelve finished copies the first is taken, the next eight stay and the last three are
    // destroyed. The taken copy remains listed, so a later call can find it again; a copy without
    // a particle system counts as finished.
    std::erase_if(_effectCopies, [&](const Engine::Ref<ParticleEffectSwitch>& ref) {
        ParticleEffectSwitch* copy = ref.Get();
        if (!copy) return true;
        const Engine::Fx::ParticleSystemComponent* system = copy->ParticleSystem();
        if (system && (system->IsPlaying() || system->AliveCount() > 0)) return false;
        if (!taken) {
            taken = copy;
            return false;
        }
        if (++spares <= kSpareEffectCopies) return false;
        GetRuntime().Destroy(copy->GetGameObject());
        return true;
    });
    return taken;
}

void HeroStack::PlayCollectedEffect() {
    ParticleEffectSwitch* effect = _stackCollectedEffect.Get();
    if (!effect) return;
    Engine::Transform& original = effect->GetTransform();
    ParticleEffectSwitch* copy = TakeFinishedCopy();
    if (!copy) {
        Engine::GameObject& object = GetRuntime().Copy(effect->GetGameObject(), original.Parent(), false);
        copy = object.Get<ParticleEffectSwitch>();
        if (!copy) return;
        _effectCopies.emplace_back(copy);
    }
    // A reused copy may still stand where it last played, so it is placed afresh each time.
    copy->GetTransform().SetPosition(original.Position());
    copy->GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    copy->Play();
}

void HeroStack::AddThread(int count) {
    PlayCollectedEffect();
    for (int i = 0; i < count; ++i) {
        // The value is read anew at each step, since a subscriber may have changed it in between.
        // At 23 of 24, a count of 5 adds one thread and returns.
        if (_currentIndex.Value() + 1 > _maxNumberOfThreads) return;
        _currentIndex.SetValue(_currentIndex.Value() + 1);
        _stack->AddUnit();
    }
}

bool HeroStack::TryRemove() {
    // At 0 neither the count nor the coil is touched, so the count cannot go negative here.
    if (_currentIndex.Value() - 1 < 0) return false;
    _currentIndex.SetValue(_currentIndex.Value() - 1);  // may announce the empty stack, synchronously
    _stack->RemoveUnit();
    return true;
}

}  // namespace Quib::Hero
