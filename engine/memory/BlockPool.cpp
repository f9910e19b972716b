#include "engine/memory/BlockPool.h"

#include <array>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define SKEIN_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define SKEIN_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define SKEIN_POISON(p, n) ((void)(p), (void)(n))
#define SKEIN_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace Engine::Memory::BlockPool {

namespace {

constexpr std::array<std::size_t, 6> kSizes{64, 128, 256, 512, 1024, 2048};

struct FreeBlock {
    FreeBlock* next;
};

// A free list per size; the blocks go back to the heap when the thread ends, and so do blocks freed
// after that (a routine ended or a callable dropped by an object destroyed at exit).
struct Lists {
    std::array<FreeBlock*, kSizes.size()> head{};
    std::array<int, kSizes.size()> count{};
    bool gone = false;

    ~Lists() {
        gone = true;
        for (std::size_t i = 0; i < kSizes.size(); ++i) {
            while (FreeBlock* b = head[i]) {
                SKEIN_UNPOISON(b, kSizes[i]);
                head[i] = b->next;
                ::operator delete(b);
            }
        }
    }
    void Push(std::size_t i, void* block) {
        auto* b = static_cast<FreeBlock*>(block);
        b->next = head[i];
        head[i] = b;
        ++count[i];
        SKEIN_POISON(block, kSizes[i]);  // a block used after it was freed is reported
    }
};

thread_local Lists lists;

int SizeClass(std::size_t size) {
    for (std::size_t i = 0; i < kSizes.size(); ++i)
        if (size <= kSizes[i]) return static_cast<int>(i);
    return -1;
}

}  // namespace

void* Allocate(std::size_t size) {
    const int c = SizeClass(size);
    if (c < 0) return ::operator new(size);
    const auto i = static_cast<std::size_t>(c);
    FreeBlock* b = lists.head[i];
    if (!b) return ::operator new(kSizes[i]);
    SKEIN_UNPOISON(b, kSizes[i]);
    lists.head[i] = b->next;
    --lists.count[i];
    return b;
}

void Free(void* block, std::size_t size) noexcept {
    const int c = SizeClass(size);
    if (c < 0 || lists.gone) {
        ::operator delete(block);
        return;
    }
    lists.Push(static_cast<std::size_t>(c), block);
}

void Warm(int count) {
    for (std::size_t i = 0; i < kSizes.size(); ++i)
        while (lists.count[i] < count) lists.Push(i, ::operator new(kSizes[i]));
}

}  // namespace Engine::Memory::BlockPool
