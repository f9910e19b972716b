/*
 * Checks that an id stays tied to the value it was issued for, even after its slot is reused, and
 * that the ids 0 and 0xFFFFFFFF find nothing.
 */
#include "engine/render/SlotMap.h"

#include <gtest/gtest.h>

namespace Engine::Render {
namespace {

TEST(RenderSlotMap, StaleIdsNeverFindReusedSlots) {
    SlotMap<int> map;
    const std::uint32_t a = map.Insert(1);
    const std::uint32_t b = map.Insert(2);
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    ASSERT_TRUE(map.Remove(a).has_value());
    EXPECT_EQ(map.Find(a), nullptr);
    EXPECT_FALSE(map.Remove(a).has_value());

    const std::uint32_t c = map.Insert(3);  // reuses a's slot with a new generation
    EXPECT_NE(c, a);
    EXPECT_EQ(map.Find(a), nullptr);
    ASSERT_NE(map.Find(c), nullptr);
    EXPECT_EQ(*map.Find(c), 3);
    EXPECT_EQ(*map.Find(b), 2);

    EXPECT_EQ(map.Find(0), nullptr);
    EXPECT_EQ(map.Find(0xFFFFFFFFu), nullptr);
    int sum = 0;
    map.ForEach([&](int v) { sum += v; });
    // 2 and 3 remain; the removed 1 must not be visited.
    EXPECT_EQ(sum, 5);
}

}  // namespace
}  // namespace Engine::Render
