#pragma once
#include "track/StackOperation.h"

namespace Quib::Interactive {

// Removes the argument one thread at a time (nothing for an argument of 0 or less).
class SubtractionOperation final : public StackOperation {
public:
    using StackOperation::StackOperation;
    void PerformOperation() const override;
    std::string ToString() const override;
};

}  // namespace Quib::Interactive
