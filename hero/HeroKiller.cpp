/*
 * Switches animation, movement and steering over to dying before it reports the lost run.
 */
#include "hero/HeroKiller.h"

#include "flow/run/FinalGameState.h"
#include "hero/FallMoveStrategy.h"
#include "hero/HeroAnimator.h"
#include "hero/HeroMover.h"
#include "hero/HeroSettings.h"
#include "hero/HeroSlider.h"

namespace Quib::Hero {

void HeroKiller::Kill() {
    _animator.Death();
    // The speed is read from the outgoing strategy while the argument is built, before
    // SetMoveStrategy replaces it.
    _mover.SetMoveStrategy(FallMoveStrategy(_settings.HeroTransform(), _mover.HeroCurrentSpeed(), _settings.FallAcceleration()));
    _slider.SetStrategy(NullSlideStrategy{});
    Zelmaron::Game::Runtime::FinalGameState::Lose();
}

}  // namespace Quib::Hero
