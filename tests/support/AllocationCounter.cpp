#include "tests/support/AllocationCounter.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <link.h>

#if defined(__SANITIZE_ADDRESS__)
#define SKEIN_ASAN_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SKEIN_ASAN_HEAP 1
#endif
#endif
#if defined(__SANITIZE_THREAD__)
#error "the allocation counter knows AddressSanitizer's heap and the C library's, not ThreadSanitizer's"
#endif

namespace {

// Plain zero-initialised TLS: reading it never allocates, so the allocator itself may count.
thread_local std::uint64_t allocations = 0;

// The code of the modules loaded with the executable, recorded before main. A call from anywhere
// else comes from a module loaded at run time: the GPU driver, whose software variant allocates in
// every draw call where a hardware one does not.
struct CodeRange {
    std::uintptr_t begin, end;
};
constexpr int MaxRanges = 256;
CodeRange startupCode[MaxRanges];
int startupRanges = 0;
bool rangesComplete = false;

int RecordModule(dl_phdr_info* info, std::size_t, void*) {
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD || !(segment.p_flags & PF_X)) continue;
        if (startupRanges == MaxRanges) return 1;
        const std::uintptr_t begin = info->dlpi_addr + segment.p_vaddr;
        startupCode[startupRanges++] = CodeRange{begin, begin + segment.p_memsz};
    }
    return 0;
}

[[gnu::constructor]] void RecordStartupModules() { rangesComplete = dl_iterate_phdr(&RecordModule, nullptr) == 0; }

bool CalledFromStartupCode(std::uintptr_t caller) {
    if (!rangesComplete || caller == 0) return true;
    for (int i = 0; i < startupRanges; ++i)
        if (caller >= startupCode[i].begin && caller < startupCode[i].end) return true;
    return false;
}

void Count(std::uintptr_t caller) {
    if (CalledFromStartupCode(caller)) ++allocations;
}

}  // namespace

#ifdef SKEIN_ASAN_HEAP

// The sanitizer owns malloc and operator new; its hooks see every allocation of either, and the
// stack it records for the block names the allocation function (frame 0) and its caller (frame 1).
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                              void (*free_hook)(const volatile void*));
std::size_t __asan_get_alloc_stack(void* addr, void** trace, std::size_t size, int* thread_id);
}

namespace {
void Counted(const volatile void* block, std::size_t) {
    void* trace[2] = {nullptr, nullptr};
    int thread = 0;
    const std::size_t frames = __asan_get_alloc_stack(const_cast<void*>(block), trace, 2, &thread);
    Count(frames == 2 ? reinterpret_cast<std::uintptr_t>(trace[1]) : 0);
}
void Freed(const volatile void*) {}
}  // namespace

std::uint64_t TestSupport::AllocationCount() {
    static const int installed = __sanitizer_install_malloc_and_free_hooks(&Counted, &Freed);
    (void)installed;
    return allocations;
}

#else

// The executable's own allocation functions take precedence over the C library's for every caller
// (operator new included, which calls malloc or aligned_alloc) and forward to the C library's heap.
#include <malloc.h>

#define SKEIN_CALLER reinterpret_cast<std::uintptr_t>(__builtin_return_address(0))

extern "C" {
void* __libc_malloc(std::size_t size) noexcept;
void* __libc_calloc(std::size_t count, std::size_t size) noexcept;
void* __libc_realloc(void* p, std::size_t size) noexcept;
void* __libc_memalign(std::size_t align, std::size_t size) noexcept;
void* __libc_valloc(std::size_t size) noexcept;
void* __libc_pvalloc(std::size_t size) noexcept;
void __libc_free(void* p) noexcept;

void* malloc(std::size_t size) noexcept {
    Count(SKEIN_CALLER);
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
    Count(SKEIN_CALLER);
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) noexcept {
    if (size != 0 || !p) Count(SKEIN_CALLER);  // realloc(p, 0) frees
    return __libc_realloc(p, size);
}
void free(void* p) noexcept { __libc_free(p); }
void* memalign(std::size_t align, std::size_t size) noexcept {
    Count(SKEIN_CALLER);
    return __libc_memalign(align, size);
}
void* aligned_alloc(std::size_t align, std::size_t size) noexcept {
    Count(SKEIN_CALLER);
    return __libc_memalign(align, size);
}
int posix_memalign(void** out, std::size_t align, std::size_t size) noexcept {
    if (align < sizeof(void*) || (align & (align - 1)) != 0) return EINVAL;
    Count(SKEIN_CALLER);
    void* p = __libc_memalign(align, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
void* valloc(std::size_t size) noexcept {
    Count(SKEIN_CALLER);
    return __libc_valloc(size);
}
void* pvalloc(std::size_t size) noexcept {
    Count(SKEIN_CALLER);
    return __libc_pvalloc(size);
}
}

std::uint64_t TestSupport::AllocationCount() { return allocations; }

#endif
