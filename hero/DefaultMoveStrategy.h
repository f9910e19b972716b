/*
 * Fills the move strategy interface with no effect: no movement, zero speed.
 */
#pragma once
#include "hero/IMoveStrategy.h"

namespace Quib::Hero {

// Standing still.
struct DefaultMoveStrategy final : IMoveStrategy {
    void Move() override {}
    float CurrentSpeed() const override { return 0.0f; }
};

}  // namespace Quib::Hero
