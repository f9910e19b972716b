#include "hero/HeroStateChanger.h"

#include "engine/async/Wait.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/components/Collider.h"
#include "hero/HeroAnimator.h"
#include "hero/HeroMover.h"
#include "hero/HeroSettings.h"
#include "hero/HeroSlider.h"
#include "hero/SlideWithModelRotationSlideStrategy.h"
#include "kit/bus/GameEventsMessages.h"
#include "kit/bus/HeroMessages.h"
#include "kit/bus/InteractiveMessages.h"
#include "kit/bus/MessageExtension.h"
#include "kit/time/Timer.h"
#include "stack/HeroStack.h"

namespace Quib::Hero {

using Zelmaron::MessageExtension;

void HeroStateChanger::Register(Engine::TypeRegistry& types) { types.Component<HeroStateChanger>("HeroStateChanger"); }

void HeroStateChanger::OnCreate() {
    // 1. The hero's tuning, its stack and its collider.
    settings = Engine::Ref<HeroSettings>(Get<HeroSettings>());
    heroStack = Engine::Ref<HeroStack>(GetInChildren<HeroStack>());
    heroCollider = Engine::Ref<Engine::Physics::Collider>(GetInChildren<Engine::Physics::Collider>());
    if (!settings || !heroStack) throw std::runtime_error("the hero needs HeroSettings and a HeroStack");

    // 2. Road tracking and gap bridging come here, before the reactions bind.

    // 3. The collaborators of the reactions.
    Bind(*settings, *heroStack);
}

void HeroStateChanger::Bind(HeroSettings& heroSettings, HeroStack&) {
    mover = Engine::Ref<HeroMover>(Get<HeroMover>());
    slider = Engine::Ref<HeroSlider>(Get<HeroSlider>());
    animator = Engine::Ref<HeroAnimator>(GetInChildren<HeroAnimator>());
    if (!mover || !slider || !animator) throw std::runtime_error("the hero needs a HeroMover, a HeroSlider and a HeroAnimator");
    heroKiller = std::make_unique<HeroKiller>(heroSettings, *mover, *slider, *animator);

    // 4. Finish gates, separators and obstacles are watched from here.

    // 5. Run start and the perfect jump (the track's contacts and stations follow).
    Disposables().Add(MessageExtension::Receive<Code::Quib::GameEvents::Messages::TapToPlayEndedMessage>().Subscribe(
        [this](const auto&) {
            if (settings && mover && slider && animator) StartWalking(*settings, *mover, *slider, *animator);
        }));
    Disposables().Add(MessageExtension::Receive<Message::TriggerForPerfectJumpMessage>().Subscribe([this](const auto&) {
        if (animator) Jump(*animator);
    }));

    // 6. The base speed, read now.
    startingSpeedMoveStrategy.emplace(GetTransform(), heroSettings.Speed());

    // 7. The zipper's acceleration (rope zones and the empty stack follow).
    Disposables().Add(MessageExtension::Receive<Interactive::Message::AccelerationMessage>().Subscribe(
        [this](const Interactive::Message::AccelerationMessage& m) { Accelerate(m.Acceleration(), m.Duration()); }));
}

Engine::Async::Task HeroStateChanger::StartWalking(HeroSettings& heroSettings, HeroMover& heroMover, HeroSlider& heroSlider,
                                                   HeroAnimator& heroAnimator) {
    heroSlider.ReverseRotation();
    heroAnimator.SlowJump();
    heroMover.SetMoveStrategy(ConstantSpeedMoveStrategy(GetTransform(), heroSettings.Speed()));
    try {
        co_await Engine::Async::Delay(0.3, DestroyToken());
    } catch (const Engine::Async::OperationCanceledError&) {
        co_return;  // the hero was destroyed during the run-up: no steering is installed
    }
    heroSlider.SetStrategy(SlideWithModelRotationSlideStrategy(heroSettings, false));
}

void HeroStateChanger::Jump(HeroAnimator& heroAnimator) { heroAnimator.FastJump(); }

void HeroStateChanger::Accelerate(float acceleration, double duration) {
    if (!settings || !mover) return;
    mover->SetMoveStrategy(ConstantSpeedMoveStrategy(GetTransform(), settings->Speed() + acceleration));
    // Not held or cancelled by anything: when it fires it replaces whatever is installed then. It
    // checks that the hero still exists.
    Zelmaron::Misc::Runtime::Timer::RunAfter(duration, [heroMover = mover, base = *startingSpeedMoveStrategy] {
        if (HeroMover* m = heroMover.Get()) m->SetMoveStrategy(base);
    });
}

}  // namespace Quib::Hero
