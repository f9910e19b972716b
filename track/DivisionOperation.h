#pragma once
#include "track/StackOperation.h"

namespace Quib::Interactive {

// Removes the difference between the count and the count divided by the argument (truncated
// toward zero), one thread at a time. An argument of 0 is refused at construction.
class DivisionOperation final : public StackOperation {
public:
    // The character code of the division sign.
    static constexpr int DivisionSing = 247;
    static constexpr const char* ZeroArgument = "a division gate needs an argument other than 0";

    DivisionOperation(Hero::HeroStack& heroStack, int argument);
    void PerformOperation() const override;
    std::string ToString() const override;
};

}  // namespace Quib::Interactive
