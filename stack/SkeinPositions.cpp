#include "stack/SkeinPositions.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Quib::Stack {

namespace {

// Unit heights that fit in the coil, halves to even; NaN when none can be told.
float Fits(const Engine::Transform& unit, const Engine::Transform& coil) {
    return std::nearbyint(coil.LossyScale().y / unit.LossyScale().y);
}

}  // namespace

std::vector<glm::vec3> SkeinPositions(const Engine::Transform& unit, const Engine::Transform& coil) {
    const glm::vec3 p0 = unit.LocalPosition();
    std::vector<glm::vec3> positions{p0};
    const float height = 2.0f * unit.LocalScale().y;
    const float fits = Fits(unit, coil);
    if (!(fits >= 2.0f)) return positions;
    for (std::size_t k = 0; static_cast<float>(k + 1) < fits; ++k) {
        const glm::vec3 candidate(p0.x, positions[k].y + height, p0.z);
        if (std::abs(candidate.y) > std::abs(p0.y)) break;
        positions.push_back(candidate);
    }
    return positions;
}

void CheckSkeinSize(const Engine::Transform& unit, const Engine::Transform& coil, int layers) {
    const double fits = Fits(unit, coil);
    if (!(fits >= 2.0)) return;
    // Steps up from y0 by h stay within |y0| while y0 + m h <= -y0: m <= 2 |y0| / h.
    const double y0 = unit.LocalPosition().y, h = 2.0 * static_cast<double>(unit.LocalScale().y);
    const double steps = h == 0.0 ? std::numeric_limits<double>::infinity()
                                  : (y0 * h <= 0.0 ? std::floor(2.0 * std::abs(y0) / std::abs(h)) : 0.0);
    const double positions = 1.0 + std::min(fits - 1.0, steps);
    if (positions * layers <= kMaxSkeinUnits) return;
    throw std::length_error(fmt::format("{:.6g} units of height {:.6g} fit up the coil '{}' in {} layer(s): a fill makes at "
                                        "most {:.0f}",
                                        positions, h, coil.GetGameObject().Name(), layers, kMaxSkeinUnits));
}

}  // namespace Quib::Stack
