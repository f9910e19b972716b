/*
 * Counts in world scale how many units fit the coil, then steps in local space.
 */
#include "stack/SkeinPositions.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace Quib::Stack {

std::vector<glm::vec3> SkeinPositions(const Engine::Transform& unit, const Engine::Transform& coil) {
    const glm::vec3 p0 = unit.LocalPosition();
    std::vector<glm::vec3> positions{p0};
    const float height = 2.0f * unit.LocalScale().y;
    const float fits = std::nearbyint(coil.LossyScale().y / unit.LossyScale().y);  // halves to even
    // Negated so that a NaN ratio, from two zero scales, also ends here with just the template's
    // position.
    if (!(fits >= 2.0f)) return positions;
    // From y -1 with height 0.5 the row is -1, -0.5, 0, 0.5, 1, as 1.5 passes the mirror height; a
    // `fits` of 4 stops it at 0.5.
    for (std::size_t k = 0; static_cast<float>(k + 1) < fits; ++k) {
        const glm::vec3 candidate(p0.x, positions[k].y + height, p0.z);
        if (std::abs(candidate.y) > std::abs(p0.y)) break;
        positions.push_back(candidate);
    }
    return positions;
}

}  // namespace Quib::Stack
