#pragma once
// Where the skein fillers put their units: from the template unit's local position upwards in
// steps of one unit height (twice its local y scale) until the mirror height |y| is passed, at
// most as many as unit heights fit in the coil. In the space of the unit's parent.
#include <vector>

#include <glm/vec3.hpp>

namespace Engine {
class Transform;
}

namespace Quib::Stack {

// The units one fill may make (positions times layers): more is a scene of megabytes.
inline constexpr double kMaxSkeinUnits = 10000;

std::vector<glm::vec3> SkeinPositions(const Engine::Transform& unit, const Engine::Transform& coil);
// Throws std::length_error, before anything is made, when a fill of `layers` layers would make
// more than kMaxSkeinUnits units (a coil far taller than its unit).
void CheckSkeinSize(const Engine::Transform& unit, const Engine::Transform& coil, int layers);

}  // namespace Quib::Stack
