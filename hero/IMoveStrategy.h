#pragma once

namespace Quib::Hero {

// How the hero moves forward, one frame at a time.
class IMoveStrategy {
public:
    virtual ~IMoveStrategy() = default;
    virtual void Move() = 0;
    virtual float CurrentSpeed() const = 0;
};

}  // namespace Quib::Hero
