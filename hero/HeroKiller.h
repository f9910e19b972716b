#pragma once
// The death sequence: death animation, a fall that keeps the hero's momentum, no more steering,
// and the report of the lost run.
namespace Quib::Hero {

class HeroSettings;
class HeroMover;
class HeroSlider;
class HeroAnimator;

class HeroKiller {
public:
    HeroKiller(HeroSettings& settings, HeroMover& mover, HeroSlider& slider, HeroAnimator& animator)
        : _settings(settings), _mover(mover), _slider(slider), _animator(animator) {}

    void Kill();

private:
    HeroSettings& _settings;
    HeroMover& _mover;
    HeroSlider& _slider;
    HeroAnimator& _animator;
};

}  // namespace Quib::Hero
