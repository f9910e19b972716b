#pragma once
// Memory in blocks of a few sizes (64 to 2048 bytes), kept for reuse on the thread that freed them:
// routine frames, the closures of callables too large to sit in place, shared states. Warm() makes
// blocks ahead (a runtime does when it is made and after each load), so that what play makes and
// drops allocates nothing; a request larger than the largest block comes from the heap.
#include <cstddef>
#include <memory>
#include <utility>

namespace Engine::Memory::BlockPool {

void* Allocate(std::size_t size);
void Free(void* block, std::size_t size) noexcept;
// Keeps at least `count` free blocks of every size on this thread.
void Warm(int count);

// Allocation functions for classes whose objects live in the pool (routine promises).
struct Allocated {
    static void* operator new(std::size_t size) { return Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { Free(block, size); }
};

// A standard allocator over the pool.
template <class T>
struct Allocator {
    using value_type = T;
    Allocator() noexcept = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { Free(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const Allocator<U>&) const noexcept {
        return true;
    }
};

// make_shared with the object and its count in one pooled block.
template <class T, class... Args>
std::shared_ptr<T> MakeShared(Args&&... args) {
    return std::allocate_shared<T>(Allocator<T>{}, std::forward<Args>(args)...);
}

}  // namespace Engine::Memory::BlockPool
