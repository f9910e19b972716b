#pragma once
// Interpolation routines that run one step per frame and report the end value through a
// callback, and a horizontal Manhattan distance.
#include <functional>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/async/Routine.h"

namespace Zelmaron::Math::Runtime {

using Color = glm::vec4;  // r, g, b, a

class Mathq {
public:
    static Engine::Async::Routine Lerp(int a, int startValue, int endValue, float duration, std::function<void(int)> callback);
    static Engine::Async::Routine Lerp(float a, float startValue, float endValue, float duration,
                                       std::function<void(float)> callback);
    static Engine::Async::Routine Lerp(Color a, Color startValue, Color endValue, float duration,
                                       std::function<void(Color)> callback);
    static Engine::Async::Routine Lerp(glm::vec3 a, glm::vec3 startValue, glm::vec3 endValue, float duration,
                                       std::function<void(glm::vec3)> callback);

    // |a.x − b.x| + |a.z − b.z|; y is ignored.
    static float ManhattanDistance(const glm::vec3& a, const glm::vec3& b);
};

}  // namespace Zelmaron::Math::Runtime
