#include "bench/support/MallocCounter.h"

#include <cerrno>
#include <cstddef>
#include <cstdlib>

// The allocator's own entry points, which the replacements below forward to.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
}

namespace {
// A plain integer: no constructor, so touching it from inside malloc allocates nothing.
thread_local std::uint64_t mallocs = 0;
}  // namespace

std::uint64_t Bench::MallocCount() { return mallocs; }

// free stays glibc's own: every block below comes from the same allocator.
extern "C" {

void* malloc(std::size_t size) noexcept {
    ++mallocs;
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) noexcept {
    ++mallocs;
    return __libc_calloc(count, size);
}

void* realloc(void* block, std::size_t size) noexcept {
    ++mallocs;
    return __libc_realloc(block, size);
}

void* memalign(std::size_t alignment, std::size_t size) noexcept {
    ++mallocs;
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    ++mallocs;
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
    ++mallocs;
    void* block = __libc_memalign(alignment, size);
    if (!block) return ENOMEM;
    *out = block;
    return 0;
}

}  // extern "C"
