#pragma once

namespace Quib::Stack {

// The drawn coil: one call per thread added or removed.
class IStack {
public:
    virtual ~IStack() = default;
    virtual void AddUnit() = 0;
    virtual void RemoveUnit() = 0;
};

}  // namespace Quib::Stack
