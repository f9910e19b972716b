#pragma once
// Counts heap allocations of the whole program (CountingAllocator.cpp replaces the global
// operator new), so a benchmark can show that a frame or a publish allocates nothing.
#include <cstdint>

namespace SkeinBench {

std::uint64_t AllocationCount();

// Heap allocations per call of `f`, over `runs` calls. Used outside the timed loop: Google
// Benchmark itself allocates when the timed loop ends, and so does adding a counter.
template <class F>
double AllocationsPerCall(int runs, F&& f) {
    const std::uint64_t before = AllocationCount();
    for (int i = 0; i < runs; ++i) f();
    return static_cast<double>(AllocationCount() - before) / static_cast<double>(runs);
}

}  // namespace SkeinBench
