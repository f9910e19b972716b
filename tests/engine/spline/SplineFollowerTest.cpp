/*
 * Moves a follower along a straight rope of 10 units on the z axis, where z equals the distance
 * travelled, and checks its clamping, end event, restart and rotation.
 */
#include <gtest/gtest.h>

#include <vector>

#include <glm/geometric.hpp>

#include "engine/spline/SplineFollower.h"

using namespace Engine::Splines;

namespace {

Spline Rope() {
    const ControlPoint points[] = {{{0, 0, 0}, {0, 1, 0}, 1}, {{0, 0, 10}, {0, 1, 0}, 1}};
    return Spline(points);
}

}  // namespace

TEST(SplineFollower, StopsAtTheEndAndRaisesTheEventOnce) {
    const Spline rope = Rope();
    SplineFollower follower;
    std::vector<float> events;
    follower.SetOnEndReached([&](float fraction) { events.push_back(fraction); });
    // Step 20 reaches 10; the other ten are clamped there and must not raise the event again.
    for (int i = 0; i < 30; ++i) follower.Move(rope, 0.5f);  // 15 units on a 10-unit rope
    EXPECT_FLOAT_EQ(follower.Distance(), 10.0f);
    EXPECT_FLOAT_EQ(follower.Fraction(rope), 1.0f);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], 1.0f);
    EXPECT_NEAR(follower.Sample(rope).position.z, 10.0f, 1e-4f);

    follower.Move(rope, -25.0f);  // clamped at the start, and armed again
    EXPECT_FLOAT_EQ(follower.Distance(), 0.0f);
    EXPECT_TRUE(follower.Move(rope, 12.0f));
    EXPECT_EQ(events.size(), 2u);

    // 0.25 of 10 units is 2.5. Restart arms the event again, which is why the last Move brings the
    // third one; the disabled Move in between changes nothing.
    follower.Restart(rope, 0.25f);
    EXPECT_FLOAT_EQ(follower.Distance(), 2.5f);
    follower.SetEnabled(false);
    EXPECT_FALSE(follower.Move(rope, 100.0f));
    EXPECT_FLOAT_EQ(follower.Distance(), 2.5f);
    follower.SetEnabled(true);
    EXPECT_TRUE(follower.Move(rope, 100.0f));
    EXPECT_EQ(events.size(), 3u);
}

TEST(SplineFollower, RestartUsesTheStartFractionAndOrientsAlongTheCurve) {
    const Spline rope = Rope();
    SplineFollower follower;
    follower.SetStartFraction(0.5f);
    follower.Restart(rope);
    EXPECT_FLOAT_EQ(follower.Distance(), 5.0f);
    const glm::quat rotation = follower.Rotation(rope);
    // The rope runs along +Z with +Y up, so the rotation must leave both axes as they are.
    EXPECT_NEAR(glm::distance(rotation * glm::vec3(0, 0, 1), glm::vec3(0, 0, 1)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(rotation * glm::vec3(0, 1, 0), glm::vec3(0, 1, 0)), 0.0f, 1e-4f);
}
