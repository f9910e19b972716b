/*
 * Checks Spline and LookRotation against shapes whose geometry is known beforehand. Points builds
 * control points with an upward normal and size 1, a test adjusts them where needed, and the
 * spline is then sampled by fraction or by distance. ExpectNear compares vectors by the distance
 * between them, so one tolerance covers all three axes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/spline/Spline.h"

using namespace Engine::Splines;

namespace {

std::vector<ControlPoint> Points(std::initializer_list<glm::vec3> positions) {
    std::vector<ControlPoint> out;
    for (const auto& p : positions) out.push_back({p, {0, 1, 0}, 1.0f});
    return out;
}

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(glm::distance(a, b), 0.0f, tolerance) << a.x << "," << a.y << "," << a.z;
}

}  // namespace

TEST(Spline, TwoPointsMakeAStraightLineWithItsLength) {
    auto points = Points({{0, 0, 0}, {10, 0, 0}});
    // Sizes run from 1 at the start to 3 at the end, so halfway along the size must be 2.
    points[1].size = 3.0f;
    const Spline spline(points);
    EXPECT_NEAR(spline.Length(), 10.0f, 1e-4f);
    for (float f : {0.0f, 0.1f, 0.5f, 0.93f, 1.0f}) ExpectNear(spline.AtFraction(f).position, {10 * f, 0, 0});
    const auto mid = spline.AtDistance(5.0f);
    ExpectNear(mid.tangent, {1, 0, 0});
    ExpectNear(mid.normal, {0, 1, 0});
    EXPECT_NEAR(mid.size, 2.0f, 1e-4f);
    ExpectNear(spline.AtDistance(-4.0f).position, {0, 0, 0});  // clamped
    ExpectNear(spline.AtDistance(40.0f).position, {10, 0, 0});
}

TEST(Spline, PassesThroughEveryPointWithEvenArcLengthSteps) {
    // Uneven spacing and a sharp turn: where uniform Catmull-Rom would overshoot or loop.
    const Spline spline(Points({{0, 0, 0}, {1, 0, 0}, {1.2f, 0, 4}, {6, 2, 4}, {6, 2, 4.3f}}));
    ExpectNear(spline.AtFraction(0).position, {0, 0, 0});
    ExpectNear(spline.AtFraction(1).position, {6, 2, 4.3f});
    const int steps = 4000;
    // The step is an equal share of the arc length, so neighbouring samples must lie about one
    // step apart. Sampling that is uneven along the curve would fail below.
    const float step = spline.Length() / steps;
    std::vector<glm::vec3> samples;
    for (int i = 0; i <= steps; ++i) samples.push_back(spline.AtDistance(step * static_cast<float>(i)).position);
    for (const auto& cp : spline.Points()) {
        float nearest = 1e9f;
        for (const auto& s : samples) nearest = std::min(nearest, glm::distance(s, cp.position));
        // A point on the curve falls between two samples, so one of them is less than a step away;
        // the doubled limit leaves room for rounding.
        EXPECT_LT(nearest, 2.0f * step);
    }
    for (int i = 1; i <= steps; ++i) {
        ASSERT_NEAR(glm::distance(samples[i], samples[i - 1]), step, 0.01f * step) << "at " << i;
    }
    // A curve through the points cannot be shorter than the straight lines joining them, about
    // 10.5 here. The factor 1.3 caps it near 13.7, which would expose loops.
    float chords = 0.0f;
    for (std::size_t i = 1; i < spline.Points().size(); ++i) {
        chords += glm::distance(spline.Points()[i].position, spline.Points()[i - 1].position);
    }
    EXPECT_GE(spline.Length(), chords - 1e-3f);
    EXPECT_LT(spline.Length(), chords * 1.3f);
}

TEST(Spline, FramesStayOrthonormalAndDegenerateInputIsSafe) {
    // The second and third points coincide, giving a segment of zero length where a plain division
    // would produce NaN.
    auto points = Points({{0, 0, 0}, {0, 5, 0}, {0, 5, 0}, {3, 5, 3}});
    points[1].normal = {0, 1, 0};  // parallel to the tangent there: must be replaced
    const Spline spline(points);
    for (int i = 0; i <= 50; ++i) {
        const auto s = spline.AtFraction(static_cast<float>(i) / 50.0f);
        ASSERT_TRUE(std::isfinite(s.position.x) && std::isfinite(s.normal.x) && std::isfinite(s.tangent.x));
        EXPECT_NEAR(glm::length(s.tangent), 1.0f, 1e-4f);
        EXPECT_NEAR(glm::length(s.normal), 1.0f, 1e-4f);
        EXPECT_NEAR(glm::dot(s.tangent, s.normal), 0.0f, 1e-4f);
    }
    Spline empty;
    EXPECT_EQ(empty.Length(), 0.0f);
    ExpectNear(empty.AtFraction(0.5f).position, {0, 0, 0});
    Spline single(Points({{1, 2, 3}}));
    ExpectNear(single.AtFraction(0.7f).position, {1, 2, 3});
}

TEST(Spline, ReplacingPointsRebuildsTheTable) {
    Spline spline(Points({{0, 0, 0}, {1, 0, 0}}));
    const auto revision = spline.Revision();
    const auto replacement = Points({{0, 0, 0}, {0, 0, 2}, {0, 0, 7}});
    spline.SetPoints(replacement);
    EXPECT_NE(spline.Revision(), revision);
    EXPECT_NEAR(spline.Length(), 7.0f, 1e-3f);
    // Moving the last point from z = 7 to z = 4 must shorten the line without another SetPoints.
    spline.SetPoint(2, {{0, 0, 4}, {0, 1, 0}, 1.0f});
    EXPECT_NEAR(spline.Length(), 4.0f, 1e-3f);
    // Three points allow indices 0 to 2, so 3 is the first one rejected.
    EXPECT_THROW(spline.SetPoint(3, {}), std::out_of_range);
}

TEST(Spline, LookRotationMapsForwardAndUp) {
    const glm::quat q = LookRotation({1, 0, 0}, {0, 1, 0});
    ExpectNear(q * glm::vec3(0, 0, 1), {1, 0, 0});
    ExpectNear(q * glm::vec3(0, 1, 0), {0, 1, 0});
    const glm::quat straightUp = LookRotation({0, 1, 0}, {0, 1, 0});  // up parallel to forward
    ExpectNear(straightUp * glm::vec3(0, 0, 1), {0, 1, 0});
    EXPECT_NEAR(glm::length(straightUp), 1.0f, 1e-5f);
}
