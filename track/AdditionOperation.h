#pragma once
#include "track/StackOperation.h"

namespace Quib::Interactive {

// Adds the argument in one call.
class AdditionOperation final : public StackOperation {
public:
    using StackOperation::StackOperation;
    void PerformOperation() const override;
    std::string ToString() const override;
};

}  // namespace Quib::Interactive
