#pragma once
#include "engine/core/Object.h"
#include "track/IGateOperation.h"

namespace Quib::Hero {
class HeroStack;
}

namespace Quib::Interactive {

// The state every gate operation holds: the stack it acts on and its argument, fixed at
// construction.
class StackOperation : public IGateOperation {
public:
    StackOperation(Hero::HeroStack& heroStack, int argument);

protected:
    Engine::Ref<Hero::HeroStack> _heroStack;
    const int _argument;
};

}  // namespace Quib::Interactive
