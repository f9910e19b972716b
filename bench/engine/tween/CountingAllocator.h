#pragma once
// Counts heap allocations of the whole program (CountingAllocator.cpp replaces the global
// operator new), so a benchmark can show that a frame allocates nothing.
#include <atomic>
#include <cstdint>

namespace SkeinBench {

std::uint64_t AllocationCount();

}  // namespace SkeinBench
