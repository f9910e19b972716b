/*
 * Builds interpolation routines for four value types on one shared coroutine, Run, and measures
 * distance in the horizontal plane. Each Lerp only supplies the formula for its type and whether
 * the end value is also yielded; Run advances the time and makes the single callback at the end.
 */
#include "kit/time/Mathq.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"

namespace Zelmaron::Math::Runtime {

namespace {

float FrameTime() { return Engine::Runtime::Active()->GetTime().DeltaTime(); }

// The shared stepping: the first advance sets t to 0 and steps; later advances step until t has
// reached 1, then the next one reports the value. `yieldFinal` yields the final value once more.
template <class V, class Interp>
Engine::Async::Routine Run(V current, float duration, std::function<void(V)> callback, Interp interp, bool yieldFinal) {
    float t = 0.0f;
    bool first = true;
    while (true) {
        // The callback comes one advance after t reaches 1: with a duration of 1 and frames of
        // 0.25, four advances step and the fifth reports.
        if (!first && t >= 1.0f) {
            if (callback) callback(current);
            if (yieldFinal) co_yield current;
            co_return;
        }
        first = false;
        // The duration must be positive; with a negative one t never reaches 1 and the routine
        // does not end.
        t += FrameTime() / duration;
        // The last frame usually overshoots, say to t = 1.2; clamping keeps the value from passing
        // the end.
        current = interp(std::clamp(t, 0.0f, 1.0f));
        co_yield std::monostate{};
    }
}

}  // namespace

Engine::Async::Routine Mathq::Lerp(int a, int startValue, int endValue, float duration, std::function<void(int)> callback) {
    const float s = static_cast<float>(startValue);
    const float e = static_cast<float>(endValue);
    // Truncation drops the fraction toward zero: from 0 to 10 at t = 0.25, 2.5 becomes 2. The
    // lambda captures by value because it runs after Lerp has returned.
    return Run<int>(a, duration, std::move(callback),
                    [s, e](float t) { return static_cast<int>(std::trunc(s + (e - s) * t)); }, true);
}

Engine::Async::Routine Mathq::Lerp(float a, float startValue, float endValue, float duration,
                                   std::function<void(float)> callback) {
    return Run<float>(a, duration, std::move(callback),
                      [startValue, endValue](float t) { return startValue + (endValue - startValue) * t; }, false);
}

Engine::Async::Routine Mathq::Lerp(Color a, Color startValue, Color endValue, float duration,
                                   std::function<void(Color)> callback) {
    return Run<Color>(a, duration, std::move(callback),
                      [startValue, endValue](float t) { return startValue + (endValue - startValue) * t; }, false);
}

Engine::Async::Routine Mathq::Lerp(glm::vec3 a, glm::vec3 startValue, glm::vec3 endValue, float duration,
                                   std::function<void(glm::vec3)> callback) {
    return Run<glm::vec3>(a, duration, std::move(callback),
                          [startValue, endValue](float t) { return startValue + (endValue - startValue) * t; }, true);
}

// For (1, 5, 2) and (4, 9, -2) the result is 3 + 4 = 7.
float Mathq::ManhattanDistance(const glm::vec3& a, const glm::vec3& b) {
    return std::abs(a.x - b.x) + std::abs(a.z - b.z);
}

}  // namespace Zelmaron::Math::Runtime
