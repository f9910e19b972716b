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

std::vector<glm::vec3> SkeinPositions(const Engine::Transform& unit, const Engine::Transform& coil);

}  // namespace Quib::Stack
