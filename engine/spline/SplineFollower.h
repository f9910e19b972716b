#pragma once
// State of something moving along a spline by distance. It keeps no pointer to the spline:
// every call takes the spline it follows, so the owner decides which one and when.
#include <functional>

#include <glm/gtc/quaternion.hpp>

#include "engine/spline/Spline.h"

namespace Engine::Splines {

class SplineFollower {
public:
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    // Whether the owner should take Rotation() as well as the position.
    bool OrientsAlongCurve() const { return orient_; }
    void SetOrientAlongCurve(bool orient) { orient_ = orient; }

    float StartFraction() const { return startFraction_; }
    void SetStartFraction(float fraction);

    // Raised once, with the fraction (1), when a Move reaches the end. It is armed again by
    // Restart or by moving back from the end.
    void SetOnEndReached(std::function<void(float fraction)> handler) { onEndReached_ = std::move(handler); }

    void Restart(const Spline& spline, float fraction);
    void Restart(const Spline& spline) { Restart(spline, startFraction_); }

    // Advances by `delta` (may be negative), clamped to 0..length. No-op while disabled.
    // Returns true when this move reached the end.
    bool Move(const Spline& spline, float delta);

    float Distance() const { return distance_; }
    float Fraction(const Spline& spline) const;
    SplineSample Sample(const Spline& spline) const { return spline.AtDistance(distance_); }
    // +Z along the tangent, +Y towards the curve's normal.
    glm::quat Rotation(const Spline& spline) const;

private:
    std::function<void(float)> onEndReached_;
    float distance_ = 0.0f;
    float startFraction_ = 0.0f;
    bool enabled_ = true;
    bool orient_ = true;
    bool endRaised_ = false;
};

}  // namespace Engine::Splines
