/*
 * Turns control points into one cubic per neighbouring pair and looks up positions on them by
 * distance. Each change of the points runs Rebuild, which refits all cubics and then fills the
 * running arc-length table from them. AtFraction scales to a distance and calls AtDistance, which
 * finds the table step, refines the parameter inside it and hands segment and parameter to
 * Evaluate. The table index encodes both the segment and the step, so its layout must match the
 * lookup arithmetic.
 */
#include "engine/spline/Spline.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace Engine::Splines {
namespace {

constexpr float kEpsilon = 1e-6f;

// Any unit vector perpendicular to `v` (unit).
glm::vec3 Perpendicular(const glm::vec3& v) {
    // Switching axis near vertical keeps the cross product well away from zero. The double cross
    // leaves the part of the axis perpendicular to v: for v = +Z the result is +Y.
    const glm::vec3 axis = std::abs(v.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    return glm::normalize(glm::cross(glm::cross(v, axis), v));
}

glm::vec3 NormalizeOr(const glm::vec3& v, const glm::vec3& fallback) {
    const float length = glm::length(v);
    // A NaN length fails the comparison too and takes the fallback.
    return length > kEpsilon ? v / length : fallback;
}

}  // namespace

void Spline::SetPoints(std::span<const ControlPoint> points) {
    points_.assign(points.begin(), points.end());
    Rebuild();
}

void Spline::SetPoint(std::size_t index, const ControlPoint& point) {
    if (index >= points_.size()) throw std::out_of_range("Spline::SetPoint: index out of range");
    points_[index] = point;
    Rebuild();
}

// Refits the whole curve on each call, so SetPoints is cheaper for adding many points.
void Spline::AddPoint(const ControlPoint& point) {
    points_.push_back(point);
    Rebuild();
}

void Spline::Rebuild() {
    // Counted before the early return, so changes that leave fewer than two points are also seen
    // by dependants.
    ++revision_;
    segments_.clear();
    cumulative_.clear();
    const std::size_t n = points_.size();
    if (n < 2) {
        if (n == 1) cumulative_.push_back(0.0f);
        return;
    }
    const auto at = [&](std::ptrdiff_t i) -> glm::vec3 {
        if (i < 0) return 2.0f * points_[0].position - points_[1].position;
        if (i >= static_cast<std::ptrdiff_t>(n)) return 2.0f * points_[n - 1].position - points_[n - 2].position;
        return points_[static_cast<std::size_t>(i)].position;
    };
    segments_.reserve(n - 1);
    for (std::size_t s = 0; s + 1 < n; ++s) {
        const auto i = static_cast<std::ptrdiff_t>(s);
        const glm::vec3 p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        // Centripetal knot intervals; coincident points fall back to a neighbour's interval.
        float d1 = std::sqrt(glm::length(p2 - p1));
        float d0 = std::sqrt(glm::length(p1 - p0));
        float d2 = std::sqrt(glm::length(p3 - p2));
        // d1 is settled first because the other two fall back to it; a zero interval would divide
        // by zero in the tangents.
        if (d1 < 1e-4f) d1 = 1.0f;
        if (d0 < 1e-4f) d0 = d1;
        if (d2 < 1e-4f) d2 = d1;
        // Hermite tangents of the non-uniform Catmull-Rom segment, scaled to u in 0..1.
        glm::vec3 m1 = (p1 - p0) / d0 - (p2 - p0) / (d0 + d1) + (p2 - p1) / d1;
        glm::vec3 m2 = (p2 - p1) / d1 - (p3 - p1) / (d1 + d2) + (p3 - p2) / d2;
        m1 *= d1;
        m2 *= d1;
        // Hermite to power form: u = 0 gives p1 with slope m1, u = 1 gives p2 with slope m2. For
        // two points at x = 0 and 3 the phantoms are -3 and 6, both slopes are 3, a and b vanish,
        // and x = 3u.
        segments_.push_back({2.0f * p1 - 2.0f * p2 + m1 + m2, -3.0f * p1 + 3.0f * p2 - 2.0f * m1 - m2, m1, p1});
    }
    cumulative_.reserve(segments_.size() * kSamplesPerSegment + 1);
    cumulative_.push_back(0.0f);
    float total = 0.0f;
    // The total runs on across segments, so entry s * 16 + k is the distance at u = k / 16 of
    // segment s, and entry 16 is both the end of segment 0 and the start of segment 1.
    for (const Segment& seg : segments_) {
        for (int k = 0; k < kSamplesPerSegment; ++k) {
            total += ArcLength(seg, static_cast<float>(k) / kSamplesPerSegment,
                               static_cast<float>(k + 1) / kSamplesPerSegment);
            cumulative_.push_back(total);
        }
    }
}

float Spline::Speed(const Segment& seg, float u) {
    return glm::length((3.0f * seg.a * u + 2.0f * seg.b) * u + seg.c);
}

float Spline::ArcLength(const Segment& seg, float u0, float u1) {
    // Three-point Gauss-Legendre over u0..u1.
    constexpr float kNode = 0.7745966692f;  // sqrt(3/5)
    const float half = 0.5f * (u1 - u0);
    const float mid = 0.5f * (u0 + u1);
    // The weights add up to 2, so a constant speed of 3 over a step of 1/16 gives 3/16.
    return half * ((5.0f / 9.0f) * (Speed(seg, mid - half * kNode) + Speed(seg, mid + half * kNode)) +
                   (8.0f / 9.0f) * Speed(seg, mid));
}

SplineSample Spline::Evaluate(std::size_t segment, float u) const {
    const Segment& seg = segments_[segment];
    const ControlPoint& a = points_[segment];
    const ControlPoint& b = points_[segment + 1];
    SplineSample out;
    out.position = ((seg.a * u + seg.b) * u + seg.c) * u + seg.d;
    const glm::vec3 derivative = (3.0f * seg.a * u + 2.0f * seg.b) * u + seg.c;
    // Where the derivative vanishes the direction comes from the chord, and from +Z if the points
    // coincide as well.
    out.tangent = NormalizeOr(derivative, NormalizeOr(b.position - a.position, glm::vec3(0, 0, 1)));
    const glm::vec3 normal = a.normal + (b.normal - a.normal) * u;
    const glm::vec3 ortho = normal - out.tangent * glm::dot(normal, out.tangent);
    out.normal = NormalizeOr(ortho, Perpendicular(out.tangent));
    out.size = a.size + (b.size - a.size) * u;
    return out;
}

SplineSample Spline::AtDistance(float distance) const {
    if (points_.empty()) return {};
    if (segments_.empty()) {
        SplineSample out;
        out.position = points_[0].position;
        out.normal = NormalizeOr(points_[0].normal, glm::vec3(0, 1, 0));
        out.size = points_[0].size;
        return out;
    }
    const float total = Length();
    // Written as a negation so that NaN also becomes 0.
    if (!(distance > 0.0f)) distance = 0.0f;
    distance = std::min(distance, total);
    // First sample at or beyond the distance; interpolate u inside that sample step.
    const auto it = std::lower_bound(cumulative_.begin() + 1, cumulative_.end(), distance);
    // The search skips entry 0, so sample is at least 1 and sample - 1 is a valid index.
    const auto sample = static_cast<std::size_t>(std::min(it, cumulative_.end() - 1) - cumulative_.begin());
    const float before = cumulative_[sample - 1];
    const float step = cumulative_[sample] - before;
    const float within = step > kEpsilon ? (distance - before) / step : 1.0f;
    // On a straight segment of length 3 each step is 0.1875. Distance 1 finds sample 6 (1.125),
    // before is 0.9375 and within is 1/3, so u = (5 + 1/3) / 16 = 1/3.
    const std::size_t segment = (sample - 1) / kSamplesPerSegment;
    const float u0 = static_cast<float>((sample - 1) % kSamplesPerSegment) / kSamplesPerSegment;
    const float u1 = u0 + 1.0f / kSamplesPerSegment;
    float u = u0 + within * (u1 - u0);
    if (step > kEpsilon) {
        const Segment& seg = segments_[segment];
        for (int i = 0; i < 2; ++i) {
            const float speed = Speed(seg, u);
            if (speed <= kEpsilon) break;
            // Newton step: the distance error divided by the speed. The clamp keeps an overshoot
            // inside the table step, where before and u0 are valid.
            u = std::clamp(u - (before + ArcLength(seg, u0, u) - distance) / speed, u0, u1);
        }
    }
    return Evaluate(segment, std::clamp(u, 0.0f, 1.0f));
}

SplineSample Spline::AtFraction(float fraction) const {
    // Infinity counts as 0 here, whereas AtDistance takes positive infinity to the end.
    return AtDistance(std::clamp(std::isfinite(fraction) ? fraction : 0.0f, 0.0f, 1.0f) * Length());
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const glm::vec3 z = NormalizeOr(forward, glm::vec3(0, 0, 1));
    glm::vec3 x = glm::cross(up, z);
    // An up that is zero or parallel to forward gives no x axis, so a perpendicular of z stands in
    // for it.
    x = glm::length(x) > kEpsilon ? glm::normalize(x) : glm::normalize(glm::cross(Perpendicular(z), z));
    const glm::vec3 y = glm::cross(z, x);
    return glm::quat_cast(glm::mat3(x, y, z));
}

}  // namespace Engine::Splines
