#pragma once
// Memory for the frames of routines: blocks of a few sizes, kept for reuse on the thread that
// freed them. Warm() makes blocks ahead (a runtime does when it is made), so that starting a
// routine during play allocates nothing; a frame larger than the largest block comes from the heap.
#include <cstddef>

namespace Engine::Async::FramePool {

void* Allocate(std::size_t size);
void Free(void* block, std::size_t size) noexcept;
// Keeps at least `count` free blocks of every size on this thread.
void Warm(int count);

// The promise types' allocation functions.
struct Allocated {
    static void* operator new(std::size_t size) { return Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { Free(block, size); }
};

}  // namespace Engine::Async::FramePool
