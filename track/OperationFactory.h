#pragma once
#include <memory>

#include "track/GatesOperation.h"
#include "track/IGateOperation.h"

namespace Quib::Hero {
class HeroStack;
}

namespace Quib::Interactive {

class OperationFactory {
public:
    // The operation of that name bound to the stack and the argument. Throws std::out_of_range for
    // a value that is no operation (Default), std::invalid_argument for a division by 0.
    static std::unique_ptr<IGateOperation> Get(GatesOperation operation, Hero::HeroStack& heroStack, int argument);
};

}  // namespace Quib::Interactive
