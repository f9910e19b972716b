/*
 * Turns an operation value into a new object that the caller owns; the argument is passed on
 * unchecked, and the division's own constructor refuses 0.
 */
#include "track/OperationFactory.h"

#include <stdexcept>
#include <string>

#include "track/AdditionOperation.h"
#include "track/DivisionOperation.h"
#include "track/MultiplicationOperation.h"
#include "track/SubtractionOperation.h"

namespace Quib::Interactive {

std::unique_ptr<IGateOperation> OperationFactory::Get(GatesOperation operation, Hero::HeroStack& heroStack, int argument) {
    switch (operation) {
        case GatesOperation::Addition: return std::make_unique<AdditionOperation>(heroStack, argument);
        case GatesOperation::Subtraction: return std::make_unique<SubtractionOperation>(heroStack, argument);
        case GatesOperation::Multiplication: return std::make_unique<MultiplicationOperation>(heroStack, argument);
        case GatesOperation::Division: return std::make_unique<DivisionOperation>(heroStack, argument);
        // Default leaves the switch and reaches the throw, as does a number outside the enum.
        case GatesOperation::Default: break;
    }
    // An empty name falls back to the number, so the message still tells which value was refused.
    const std::string name(Engine::EnumToString(operation));
    throw std::out_of_range("not a gate operation: " + (name.empty() ? std::to_string(static_cast<int>(operation)) : name));
}

}  // namespace Quib::Interactive
