#pragma once
#include <string>

namespace Quib::Interactive {

// A gate's operation bound to one stack and one argument.
class IGateOperation {
public:
    virtual ~IGateOperation() = default;
    // Applies the operation to the bound stack (nothing once the stack is gone).
    virtual void PerformOperation() const = 0;
    // The label shown on the gate.
    virtual std::string ToString() const = 0;
};

}  // namespace Quib::Interactive
