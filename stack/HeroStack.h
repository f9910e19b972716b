#pragma once
// The number of threads the hero carries, bounded by what its coil can show, and the one entry
// point through which everything changes it. Each unit step is mirrored on the drawn coil. It
// announces itself on its first frame and announces every drop to zero.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/rx/ObservableProperty.h"
#include "stack/IStack.h"

namespace Engine {
class TypeRegistry;
}
namespace Zelmaron::Effects {
class ParticleEffectSwitch;
}
namespace Quib::Stack {
class StackSettings;
}

namespace Quib::Hero {

class HeroStack final : public Engine::Component {
public:
    static void Register(Engine::TypeRegistry& types);

    int CurrentStackCount() const { return _currentIndex.Value(); }
    // The count now (on subscription) and after every change, one unit at a time.
    Engine::Rx::Observable<int> StackCount() { return _currentIndex.AsObservable(); }
    int MaxNumberOfThreads() const { return _maxNumberOfThreads; }
    // Removes one thread if there is one.
    bool TryRemove();
    // Adds up to `count` threads, stopping silently at the maximum; always plays one copy of the
    // stack-collected effect first (a finished copy again when there is one).
    void AddThread(int count);
    const Stack::IStack& VisualStack() const { return *_stack; }
    // Finished copies kept for reuse beyond the one about to play (made at load with it); more
    // are destroyed.
    static constexpr std::size_t kSpareEffectCopies = 8;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void PlayCollectedEffect();
    Zelmaron::Effects::ParticleEffectSwitch* TakeFinishedCopy();

    Engine::Ref<Stack::StackSettings> _stackSettings;
    std::unique_ptr<Stack::IStack> _stack;
    int _maxNumberOfThreads = 0;
    Engine::Ref<Zelmaron::Effects::ParticleEffectSwitch> _stackCollectedEffect;
    std::vector<Engine::Ref<Zelmaron::Effects::ParticleEffectSwitch>> _effectCopies;
    Engine::Rx::ObservableProperty<int> _currentIndex{0};
};

}  // namespace Quib::Hero
