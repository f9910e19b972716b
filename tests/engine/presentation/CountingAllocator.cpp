/*
 * Counts heap allocations by replacing the global new and delete operators of the program it is
 * linked into. The forms of new defined here all end in the nothrow scalar one, which raises a
 * per-thread counter while an AllocationCounter is open. Flag and counter are shared by all scopes
 * on a thread, so scopes must not be nested: an inner one resets the count and its end stops the
 * counting.
 */
#include "CountingAllocator.h"

#include <cstdlib>
#include <new>

namespace {

thread_local bool counting = false;
thread_local std::size_t allocations = 0;

}  // namespace

// Every form of the plain operators is replaced so that all of them pair malloc with free.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (counting) ++allocations;
    // malloc may return null for zero bytes, which the throwing form would take for exhausted
    // memory, so at least one byte is requested.
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new(std::size_t size) {
    if (void* memory = operator new(size, std::nothrow)) return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return operator new(size, std::nothrow); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }

namespace PresentationTest {

AllocationCounter::AllocationCounter() {
    allocations = 0;
    counting = true;
}
AllocationCounter::~AllocationCounter() { counting = false; }
std::size_t AllocationCounter::Count() const { return allocations; }

}  // namespace PresentationTest
