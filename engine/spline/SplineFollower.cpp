/*
 * Keeps a travelled distance that Restart places and Move shifts, and that Fraction and Rotation
 * read against the spline the caller passes.
 */
#include "engine/spline/SplineFollower.h"

#include <algorithm>
#include <cmath>

namespace Engine::Splines {

void SplineFollower::SetStartFraction(float fraction) {
    startFraction_ = std::isfinite(fraction) ? std::clamp(fraction, 0.0f, 1.0f) : 0.0f;
}

void SplineFollower::Restart(const Spline& spline, float fraction) {
    if (!std::isfinite(fraction)) fraction = 0.0f;
    distance_ = std::clamp(fraction, 0.0f, 1.0f) * spline.Length();
    endRaised_ = false;
}

bool SplineFollower::Move(const Spline& spline, float delta) {
    if (!enabled_ || !std::isfinite(delta)) return false;
    const float length = spline.Length();
    distance_ = std::clamp(distance_ + delta, 0.0f, length);
    if (distance_ < length) {
        endRaised_ = false;
        return false;
    }
    // With length 10, moving 4 from 8 stops at 10 and raises the event; another 4 does not.
    if (endRaised_ || delta <= 0.0f) return false;
    // Set before the handler runs, so a Restart made inside it keeps its re-arming.
    endRaised_ = true;
    if (onEndReached_) onEndReached_(1.0f);
    return true;
}

float SplineFollower::Fraction(const Spline& spline) const {
    const float length = spline.Length();
    // The cap covers a spline that became shorter since the last move.
    return length > 0.0f ? std::min(distance_ / length, 1.0f) : 0.0f;
}

glm::quat SplineFollower::Rotation(const Spline& spline) const {
    const SplineSample sample = Sample(spline);
    return LookRotation(sample.tangent, sample.normal);
}

}  // namespace Engine::Splines
