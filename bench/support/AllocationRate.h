#pragma once
// Heap allocations per call, seen two ways: operator new (TestSupport::AllocationCount) and every
// block of the C allocator (Bench::MallocCount, which includes operator new's). Measured outside
// the timed loop, which allocates by itself when it ends.
#include <cstdint>

#include <benchmark/benchmark.h>

#include "bench/support/MallocCounter.h"
#include "tests/support/AllocationCounter.h"

namespace Bench {

struct AllocationRate {
    double news = 0.0;
    double mallocs = 0.0;

    template <class F>
    static AllocationRate PerCall(int runs, F&& f) {
        const std::uint64_t news = TestSupport::AllocationCount();
        const std::uint64_t mallocs = MallocCount();
        for (int i = 0; i < runs; ++i) f();
        const auto per = [runs](std::uint64_t count) { return static_cast<double>(count) / static_cast<double>(runs); };
        return {per(TestSupport::AllocationCount() - news), per(MallocCount() - mallocs)};
    }

    void Report(benchmark::State& state) const {
        state.counters["allocs/frame"] = news;
        state.counters["mallocs/frame"] = mallocs;
    }
};

}  // namespace Bench
