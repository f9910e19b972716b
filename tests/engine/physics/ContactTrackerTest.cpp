/*
 * Feeds a contact tracker the touching pairs of successive steps and checks the events it derives
 * by comparing a step with the one before. Step wraps the required order: BeginStep, one Add per
 * pair, EndStep, then a copy of the events. Ids may be added in either order; events carry the
 * smaller one first.
 */
#include "engine/physics/ContactTracker.h"

#include <vector>

#include <gtest/gtest.h>

#include "PhysicsTestUtil.h"

namespace Engine::Physics {
namespace {

std::vector<ContactEvent> Step(ContactTracker& t, std::initializer_list<std::tuple<ColliderId, ColliderId, bool>> pairs) {
    t.BeginStep();
    for (auto [a, b, trigger] : pairs) t.Add(a, b, trigger);
    t.EndStep();
    return {t.Events().begin(), t.Events().end()};
}

TEST(PhysicsContactTracker, ExitsThenEntersEachSortedByIds) {
    ContactTracker t;
    EXPECT_EQ(Step(t, {{4, 3, false}, {2, 1, true}, {9, 7, false}}),
              (std::vector<ContactEvent>{{1, 2, true, true}, {3, 4, true, false}, {7, 9, true, false}}));
    // (1,2) stays, (3,4) and (7,9) leave, (1,3) and (2,5) arrive; duplicates count once.
    EXPECT_EQ(Step(t, {{5, 2, false}, {1, 2, true}, {3, 1, false}, {2, 5, false}}),
              (std::vector<ContactEvent>{{3, 4, false, false}, {7, 9, false, false}, {1, 3, true, false},
                                         {2, 5, true, false}}));
    EXPECT_TRUE(t.IsTouching(2, 1));
    EXPECT_FALSE(t.IsTouching(3, 4));
    EXPECT_TRUE(Step(t, {{1, 2, true}, {1, 3, false}, {2, 5, false}}).empty());
}

TEST(PhysicsContactTracker, KindChangeExitsOldKindAndEntersNew) {
    ContactTracker t;
    Step(t, {{1, 2, false}});
    // A pair that turns from solid to trigger counts as one contact ending and another beginning,
    // though the ids never stopped touching.
    EXPECT_EQ(Step(t, {{1, 2, true}}), (std::vector<ContactEvent>{{1, 2, false, false}, {1, 2, true, true}}));
}

TEST(PhysicsContactTracker, ForgetDropsPairsSilentlyAndTheyEnterAgain) {
    ContactTracker t;
    Step(t, {{1, 2, false}, {2, 3, false}, {4, 5, false}});
    // Drops (1,2) and (2,3), so their absence from the next step yields no exit; (4,5) simply
    // continues.
    t.Forget(2);
    EXPECT_EQ(Step(t, {{4, 5, false}}), std::vector<ContactEvent>{});
    t.Forget(4);
    EXPECT_EQ(Step(t, {{4, 5, false}}), (std::vector<ContactEvent>{{4, 5, true, false}}));
}

}  // namespace
}  // namespace Engine::Physics
