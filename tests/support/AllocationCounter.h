#pragma once
// Counts heap allocations made on this thread: every call of malloc, calloc, realloc, the aligned
// allocation functions and every form of operator new made from the executable or a library it was
// linked with (our code, the standard library, back-end libraries). Calls from modules loaded at run
// time, the GPU driver, are not counted: a software driver allocates in each draw call. Under
// AddressSanitizer it listens to the sanitizer's allocation hooks; otherwise the library that holds
// this replaces the C allocation functions of the executable linking it. A test or a benchmark can
// so show that a frame, a publish or a step allocates nothing.
#include <cstdint>

namespace TestSupport {

// Allocations made on this thread since it started.
std::uint64_t AllocationCount();

// Allocations made on this thread since this counter was made.
class AllocationCounter {
public:
    AllocationCounter() : start_(AllocationCount()) {}
    std::uint64_t Count() const { return AllocationCount() - start_; }

private:
    std::uint64_t start_;
};

// Allocations per call of `f` over `runs` calls (benchmarks call it outside the timed loop, which
// allocates by itself when it ends).
template <class F>
double AllocationsPerCall(int runs, F&& f) {
    const AllocationCounter counter;
    for (int i = 0; i < runs; ++i) f();
    return static_cast<double>(counter.Count()) / static_cast<double>(runs);
}

}  // namespace TestSupport
