#pragma once
#include "track/StackOperation.h"

namespace Quib::Interactive {

// Adds the difference between the count times the argument and the count, in one call; the
// product saturates at the 32-bit limits.
class MultiplicationOperation final : public StackOperation {
public:
    using StackOperation::StackOperation;
    void PerformOperation() const override;
    std::string ToString() const override;
};

}  // namespace Quib::Interactive
