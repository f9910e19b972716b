#pragma once
// Counts heap allocations made on this thread while a scope is open.
#include <cstddef>

namespace Engine::Input::Testing {

class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    std::size_t Count() const;
};

}  // namespace Engine::Input::Testing
