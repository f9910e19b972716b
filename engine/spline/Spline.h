#pragma once
// A smooth curve through control points, in the owner's space.
//
// The curve is a centripetal Catmull-Rom spline (knot spacing = square root of the chord
// length): it passes through every point, never forms cusps or self-loops inside a segment,
// and two points give a straight line. The end segments use mirrored phantom points. Normals
// and sizes are interpolated linearly between neighbouring points; the normal is kept
// perpendicular to the tangent.
//
// Positions along the curve are found by arc length: a table of kSamplesPerSegment steps per
// segment (each measured by Gauss-Legendre quadrature) finds the step, Newton iterations find
// the parameter inside it. The table is rebuilt whenever points change; evaluation allocates
// nothing.
#include <cstdint>
#include <span>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Engine::Splines {

struct ControlPoint {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float size = 1.0f;
};

struct SplineSample {
    glm::vec3 position{0.0f};
    glm::vec3 tangent{0.0f, 0.0f, 1.0f};  // unit length
    glm::vec3 normal{0.0f, 1.0f, 0.0f};   // unit length, perpendicular to tangent
    float size = 1.0f;
};

class Spline {
public:
    static constexpr int kSamplesPerSegment = 16;

    Spline() = default;
    explicit Spline(std::span<const ControlPoint> points) { SetPoints(points); }

    // Replaces all points (reusing storage when it is large enough).
    void SetPoints(std::span<const ControlPoint> points);
    void SetPoint(std::size_t index, const ControlPoint& point);
    void AddPoint(const ControlPoint& point);
    const std::vector<ControlPoint>& Points() const { return points_; }

    float Length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }
    // Fractions are of the length (0 = first point, 1 = last); both clamp their argument.
    SplineSample AtFraction(float fraction) const;
    SplineSample AtDistance(float distance) const;

    // Goes up by one on every change of the points; lets dependants rebuild lazily.
    std::uint64_t Revision() const { return revision_; }

private:
    struct Segment {  // p(u) = ((a u + b) u + c) u + d for u in 0..1
        glm::vec3 a, b, c, d;
    };

    void Rebuild();
    SplineSample Evaluate(std::size_t segment, float u) const;
    static float Speed(const Segment& seg, float u);
    static float ArcLength(const Segment& seg, float u0, float u1);

    std::vector<ControlPoint> points_;
    std::vector<Segment> segments_;
    std::vector<float> cumulative_;  // arc length at every sample, segments * samples + 1 entries
    std::uint64_t revision_ = 0;
};

// Rotation taking +Z to `forward` and +Y as close to `up` as possible.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up);

}  // namespace Engine::Splines
