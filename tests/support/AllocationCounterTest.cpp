/*
 * Each test makes an AllocationCounter just before the code it measures and compares the count
 * straight after, so set-up work stays out of the result. One table runs the C and operator new
 * allocation functions in turn; the other tests pin down what realloc, frees, other threads and
 * run-time modules contribute. The last test needs the SKEIN_ALLOCATING_MODULE path, which the
 * build must define as a loadable module exporting AllocateInModule.
 */
#include "tests/support/AllocationCounter.h"

#include <cstdlib>
#include <dlfcn.h>
#include <functional>
#include <malloc.h>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

void* volatile sink = nullptr;  // keeps the compiler from folding an allocation away

struct Case {
    const char* name;
    std::function<void()> allocateAndFree;
};

// An alignment of 64 is above what plain operator new promises on common platforms, so new Wide
// goes through the std::align_val_t overloads.
struct alignas(64) Wide {
    char bytes[64];
};

// Each entry makes exactly one allocation and frees it; a second one inside a lambda would break
// the expected count of 1.
const Case cases[] = {
    {"malloc", [] { sink = std::malloc(24); std::free(sink); }},
    {"calloc", [] { sink = std::calloc(3, 8); std::free(sink); }},
    {"realloc", [] { sink = std::realloc(nullptr, 24); std::free(sink); }},
    {"aligned_alloc", [] { sink = std::aligned_alloc(64, 128); std::free(sink); }},
    {"posix_memalign", [] { void* p = nullptr; if (posix_memalign(&p, 64, 128) == 0) sink = p; std::free(p); }},
    {"memalign", [] { sink = memalign(64, 128); std::free(sink); }},
    {"new", [] { int* p = new int(1); sink = p; delete p; }},
    {"new[]", [] { int* p = new int[5]; sink = p; delete[] p; }},
    {"nothrow new", [] { int* p = new (std::nothrow) int(1); sink = p; delete p; }},
    {"aligned new", [] { Wide* p = new Wide; sink = p; delete p; }},
    {"aligned new[]", [] { Wide* p = new Wide[2]; sink = p; delete[] p; }},
};

TEST(AllocationCounter, CountsEachAllocationFunctionOnce) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TestSupport::AllocationCounter counter;
        c.allocateAndFree();
        EXPECT_EQ(counter.Count(), 1u);
    }
}

TEST(AllocationCounter, GrowingInPlaceByReallocCounts) {
    void* p = std::malloc(16);
    // Made after the malloc, so the one expected count belongs to the realloc alone.
    const TestSupport::AllocationCounter counter;
    p = std::realloc(p, 32);
    sink = p;
    std::free(p);
    EXPECT_EQ(counter.Count(), 1u);
}

TEST(AllocationCounter, CountsOnlyThisThreadAndNothingForFrees) {
    std::vector<std::unique_ptr<std::string>> kept;
    for (int i = 0; i < 3; ++i) kept.push_back(std::make_unique<std::string>(100, 'x'));
    const TestSupport::AllocationCounter counter;
    kept.clear();  // frees only
    std::thread other([] { for (int i = 0; i < 10; ++i) sink = new std::string(100, 'y'), delete static_cast<std::string*>(sink); });
    const std::uint64_t afterStart = counter.Count();  // the thread's own start-up allocates here
    other.join();
    EXPECT_EQ(counter.Count(), afterStart);
    // Four calls with one malloc each give 4 / 4 = 1.0.
    EXPECT_DOUBLE_EQ(TestSupport::AllocationsPerCall(4, [] { sink = std::malloc(8); std::free(sink); }), 1.0);
}

// Modules loaded after start-up (a GPU driver) are not the program's code.
TEST(AllocationCounter, SkipsCallsFromModulesLoadedAtRunTime) {
    void* module = dlopen(SKEIN_ALLOCATING_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    const auto allocate = reinterpret_cast<void* (*)(std::size_t)>(dlsym(module, "AllocateInModule"));
    ASSERT_NE(allocate, nullptr);
    // Starts after dlopen and dlsym, since those may allocate on this thread from start-up code
    // and would be counted.
    const TestSupport::AllocationCounter counter;
    sink = allocate(32);
    std::free(sink);
    EXPECT_EQ(counter.Count(), 0u);
    dlclose(module);
}

}  // namespace
