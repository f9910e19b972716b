#pragma once
// Counts heap allocations made on this thread while a scope is open.
#include <cstddef>

namespace PresentationTest {

class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    std::size_t Count() const;
};

}  // namespace PresentationTest
