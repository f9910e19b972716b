// The two follow steps: a critically damped position follow that never overshoots, keeps to its
// speed limit and ends in the same place at any frame rate; a rotation blend with a per-frame
// factor at 60 frames a second that turns as far per second at other rates. And the swing from
// one point to another: about what the camera looks at, in a time that grows with the turn and
// keeps to the speed limit.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "camera/CameraSwing.h"
#include "camera/SmoothFollow.h"

namespace {

using Code::Zelmaron::ZelmaronCamera::BlendRotation;
using Code::Zelmaron::ZelmaronCamera::CameraPose;
using Code::Zelmaron::ZelmaronCamera::CameraSwing;
using Code::Zelmaron::ZelmaronCamera::CameraSwingTimes;
using Code::Zelmaron::ZelmaronCamera::SmoothDamp;

glm::vec3 Follow(glm::vec3 from, glm::vec3 to, float seconds, float dt, float smoothTime, float maxSpeed) {
    glm::vec3 velocity(0.0f);
    const int frames = static_cast<int>(std::lround(seconds / dt));
    for (int i = 0; i < frames; ++i) from = SmoothDamp(from, to, velocity, smoothTime, maxSpeed, dt);
    return from;
}

TEST(SmoothFollowTest, ApproachesWithoutOvershootAndArrivesInAboutTheSmoothingTime) {
    const glm::vec3 target(0, 0, 3);
    glm::vec3 p(0.0f), velocity(0.0f);
    float previous = glm::length(target - p);
    for (int i = 0; i < 60; ++i) {
        p = SmoothDamp(p, target, velocity, 0.2f, 25.0f, 1.0f / 60.0f);
        const float distance = glm::length(target - p);
        EXPECT_LE(distance, previous) << "frame " << i;
        EXPECT_LE(p.z, target.z) << "no overshoot, frame " << i;
        previous = distance;
        if (i == 23) {
            EXPECT_LT(distance, 0.3f) << "most of the way after 0.4 s";
        }
    }
    EXPECT_LT(previous, 0.01f) << "settled after a second";
}

TEST(SmoothFollowTest, NeverFasterThanTheSpeedLimit) {
    const glm::vec3 target(100, 0, 0);
    glm::vec3 p(0.0f), velocity(0.0f);
    const float dt = 1.0f / 60.0f;
    float fastest = 0.0f;
    for (int i = 0; i < 300; ++i) {
        const glm::vec3 next = SmoothDamp(p, target, velocity, 0.2f, 25.0f, dt);
        fastest = std::max(fastest, glm::length(next - p) / dt);
        p = next;
    }
    EXPECT_LE(fastest, 25.0f + 1e-3f);
    EXPECT_GT(fastest, 24.0f) << "and it does go about that fast";
}

TEST(SmoothFollowTest, TheSameTimeGivesTheSamePlaceAtAnyFrameRate) {
    for (const float seconds : {0.1f, 0.2f, 0.6f}) {
        const glm::vec3 at60 = Follow({0, 0, 0}, {1, 2, 3}, seconds, 1.0f / 60.0f, 0.2f, 25.0f);
        for (const float dt : {1.0f / 30.0f, 1.0f / 120.0f, 1.0f / 240.0f}) {
            const glm::vec3 other = Follow({0, 0, 0}, {1, 2, 3}, seconds, dt, 0.2f, 25.0f);
            EXPECT_NEAR(glm::length(other - at60), 0.0f, 1e-4f) << seconds << " s at dt " << dt;
        }
    }
    glm::vec3 velocity(1, 0, 0);
    EXPECT_EQ(SmoothDamp({1, 1, 1}, {5, 5, 5}, velocity, 0.2f, 25.0f, 0.0f), glm::vec3(1, 1, 1)) << "no time, no move";
    EXPECT_EQ(velocity, glm::vec3(1, 0, 0));
}

float Angle(const glm::quat& a, const glm::quat& b) { return glm::degrees(glm::angle(glm::inverse(a) * b)); }

TEST(SmoothFollowTest, RotationClosesTheFactorOfTheTurnPerFrameAtSixtyAndAsMuchPerSecondElsewhere) {
    const glm::quat from(1, 0, 0, 0);
    const glm::quat to = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    struct Row {
        float factor, dt, remainingFraction, tolerance;
    };
    const Row rows[] = {
        {0.05f, 1.0f / 60.0f, 0.95f, 0.01f},           // about 5 % of the turn: a blend, not an exact angle
        {0.05f, 1.0f / 30.0f, 0.95f * 0.95f, 0.015f},  // two reference frames' worth
        {1.0f, 1.0f / 60.0f, 0.0f, 1e-4f},             // snaps
        {0.0f, 1.0f / 60.0f, 1.0f, 1e-4f},             // never turns
        {3.0f, 1.0f / 60.0f, 0.0f, 1e-4f},             // clamped to 1
        {0.5f, 0.0f, 1.0f, 1e-4f},                     // no time, no turn
    };
    for (const Row& r : rows) {
        const glm::quat q = BlendRotation(from, to, r.factor, r.dt);
        EXPECT_NEAR(Angle(q, to) / 90.0f, r.remainingFraction, r.tolerance) << r.factor << " at dt " << r.dt;
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
    }
    // One second turns as far at 30, 60 and 144 frames a second.
    auto turn = [&](float dt) {
        glm::quat q = from;
        for (int i = 0; i < static_cast<int>(std::lround(1.0f / dt)); ++i) q = BlendRotation(q, to, 0.05f, dt);
        return Angle(q, to);
    };
    EXPECT_NEAR(turn(1.0f / 30.0f), turn(1.0f / 60.0f), 0.3f);
    EXPECT_NEAR(turn(1.0f / 144.0f), turn(1.0f / 60.0f), 0.3f);
    // The shorter way round when the target's sign is flipped.
    EXPECT_NEAR(Angle(BlendRotation(from, -to, 1.0f, 1.0f / 60.0f), to), 0.0f, 1e-3f);
}

// A camera pose looking at the target (the origin) from `position`, upright.
CameraPose Looking(glm::vec3 position) {
    const glm::vec3 forward = glm::normalize(-position);
    return {position, glm::quatLookAtLH(forward, glm::vec3(0, 1, 0))};
}

// The angle between the pose's view axis and the direction to the target, in degrees.
float OffAxis(const CameraPose& pose) {
    const glm::vec3 forward = pose.rotation * glm::vec3(0, 0, 1);
    return glm::degrees(std::acos(std::clamp(glm::dot(forward, glm::normalize(-pose.position)), -1.0f, 1.0f)));
}

// From in front of the target round to behind it (the tap's swing), a quarter turn, a small step
// and a long way: each swing starts and ends exactly on its poses, keeps the target on the view
// axis all the way, never moves faster than the limit, and takes the time its turn asks for, its
// least time, or what its path asks at that speed.
TEST(CameraSwingTest, TurnsAboutTheTargetInTheTimeItsTurnAsks) {
    enum class Bound { Turn, Least, Speed };
    struct Case {
        const char* name;
        glm::vec3 from, to;
        Bound bound;
    };
    const CameraSwingTimes times{1.2f, 0.3f};
    const float maxSpeed = 25.0f;
    const Case cases[] = {
        {"front to behind", {0.5f, 1, 2.5f}, {0, 3, -3}, Bound::Turn},
        {"a quarter turn", {0, 0, -6}, {6, 0, 0}, Bound::Turn},
        {"a small step", {0, 5, -8}, {0, 5.5f, -8}, Bound::Least},
        {"a long way", {0, 0, -10}, {0, 1, -110}, Bound::Speed},
    };
    const float dt = 1.0f / 60.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CameraPose from = Looking(c.from), to = Looking(c.to);
        CameraSwing swing(times);
        swing.Start(from, to, maxSpeed);
        const float turn = glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(from.rotation, to.rotation)))));
        if (c.bound == Bound::Turn) {
            EXPECT_NEAR(swing.Duration(), times.halfTurnTime * turn / 180.0f, 1e-3f);
        } else if (c.bound == Bound::Least) {
            EXPECT_FLOAT_EQ(swing.Duration(), times.minTime);
        }
        CameraPose previous = swing.Aim(to);
        EXPECT_NEAR(glm::length(previous.position - from.position), 0.0f, 1e-4f) << "starts where the camera is";
        float fastest = 0.0f, worstAxis = 0.0f;
        int frames = 0;
        while (swing.Active()) {
            swing.Advance(dt);
            const CameraPose now = swing.Aim(to);
            fastest = std::max(fastest, glm::length(now.position - previous.position) / dt);
            worstAxis = std::max(worstAxis, OffAxis(now));
            previous = now;
            ++frames;
        }
        EXPECT_NEAR(frames * dt, swing.Duration(), dt);
        EXPECT_LE(fastest, maxSpeed);
        if (c.bound == Bound::Speed) {
            EXPECT_GT(fastest, 0.9f * maxSpeed) << "no slower than the limit asks";
        }
        EXPECT_LT(worstAxis, 0.5f) << "the target stays in the middle of the view";
        EXPECT_NEAR(glm::length(previous.position - to.position), 0.0f, 1e-4f);
        EXPECT_NEAR(std::abs(glm::dot(previous.rotation, to.rotation)), 1.0f, 1e-5f);
    }
}

}  // namespace
