// Callables without the heap: closures in place or in pool blocks, copied and moved as values,
// their captures released with them; an empty callable makes an empty function.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

#include "engine/memory/BlockPool.h"
#include "engine/memory/Function.h"
#include "tests/support/AllocationCounter.h"

using Engine::Memory::Function;
using Engine::Memory::UniqueFunction;

namespace {

// A closure of a pointer (in place) and one of 96 bytes more (in a pool block) behave alike.
template <std::size_t Padding>
void CopiesMovesAndReleases() {
    auto held = std::make_shared<int>(0);
    std::array<char, Padding> padding{};
    Function<int(int)> f = [held, padding, calls = 0](int add) mutable { return (void)padding, *held += add, ++calls; };
    EXPECT_EQ(held.use_count(), 2);
    EXPECT_EQ(f(1), 1);
    Function<int(int)> copy = f;  // the copy has its own call count, the shared value is shared
    EXPECT_EQ(copy(1), 2);
    EXPECT_EQ(f(1), 2);
    EXPECT_EQ(*held, 3);
    Function<int(int)> moved = std::move(f);
    EXPECT_FALSE(f);  // moved from: empty
    EXPECT_EQ(moved(1), 3);
    EXPECT_EQ(held.use_count(), 3);
    moved = nullptr;
    copy = [](int) { return 0; };
    EXPECT_EQ(held.use_count(), 1);
}

TEST(FunctionTest, ClosuresInPlaceAndInThePoolAreValues) {
    CopiesMovesAndReleases<1>();
    CopiesMovesAndReleases<96>();
}

TEST(FunctionTest, EmptyCallablesMakeEmptyFunctionsAndMoveOnlyClosuresRun) {
    int (*none)(int) = nullptr;
    EXPECT_FALSE(Function<int(int)>(none));
    EXPECT_FALSE(Function<int(int)>(std::function<int(int)>()));
    EXPECT_FALSE(UniqueFunction<int(int)>(Function<int(int)>()));
    EXPECT_TRUE(Function<int(int)>(+[](int x) { return x; }));

    UniqueFunction<int()> owner = [p = std::make_unique<int>(7)] { return *p; };
    UniqueFunction<int()> taken = std::move(owner);
    EXPECT_EQ(taken(), 7);
}

TEST(FunctionTest, LargeClosuresMadeAndDroppedInPlayAllocateNothing) {
    Engine::Memory::BlockPool::Warm(8);
    std::array<double, 20> values{};
    values[3] = 2.0;
    const TestSupport::AllocationCounter counter;
    double sum = 0.0;
    for (int i = 0; i < 100; ++i) {
        Function<double()> f = [values] { return values[3]; };
        Function<double()> copy = f;
        sum += copy();
    }
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_EQ(sum, 200.0);
}

}  // namespace
