#pragma once
// Counts every block this thread takes from the C allocator — malloc, calloc, realloc and the
// aligned forms — whoever asks: operator new, the physics library, the C runtime. The library
// that holds this replaces those entry points in the executable linking it (glibc only), so a
// benchmark sees the allocations that TestSupport::AllocationCounter (operator new only) misses.
#include <cstdint>

namespace Bench {

// Blocks taken on this thread since it started.
std::uint64_t MallocCount();

}  // namespace Bench
